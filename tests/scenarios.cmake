# Whole-program runs of the game binary, headless. Each scenario run gets its own
# data and output folders (scripts/run_scenario.sh); add a scenario with zd_scenario().
set(ZD_SCENARIO_RUNNER ${CMAKE_SOURCE_DIR}/scripts/run_scenario.sh)
set(ZD_SCENARIO_OUTPUT ${CMAKE_BINARY_DIR}/scenario-output)

function(zd_scenario test_name scenario)
  add_test(NAME scenario.${test_name}
    COMMAND bash ${ZD_SCENARIO_RUNNER} --binary $<TARGET_FILE:zirodarezaduza> --name ${scenario}
            --keep ${ZD_SCENARIO_OUTPUT}/${test_name} ${ARGN})
  set_tests_properties(scenario.${test_name} PROPERTIES LABELS scenario TIMEOUT 900)
endfunction()

zd_scenario(unknown_name nosuch --exit 2 --empty-log)
zd_scenario(unknown_letter_case DUMP --exit 2 --empty-log)
zd_scenario(no_font dump --exit 1 --no-log --env ZD_FONT_PATH=/nonexistent/font.ttf)
zd_scenario(log_cannot_open dump --exit 1 --no-log --env VAVEZE_OUT=/dev/null/out)

# A full disk under the output folder: log lines (dump) or screenshots (controls) that cannot
# be written make the run fail, never a clean exit with an empty log or empty pictures.
zd_scenario(full_output_log dump --full-output --exit 1 --stderr "could not write")
zd_scenario(full_output_shots controls --full-output --exit 1 --stderr "controls_settings.png: No space left on device")
set_tests_properties(scenario.full_output_log scenario.full_output_shots PROPERTIES SKIP_RETURN_CODE 77)

if(TARGET x11_window_tool)
  add_test(NAME e2e.normal_start_and_close
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/normal_start.sh $<TARGET_FILE:zirodarezaduza>
            $<TARGET_FILE:x11_window_tool> ${ZD_SCENARIO_OUTPUT}/normal_start)
  set_tests_properties(e2e.normal_start_and_close PROPERTIES LABELS scenario TIMEOUT 120)
endif()

# Every chapter's main path, built from its index alone: the golden log pins the
# builder's draw order; a change to it must be deliberate and explained.
zd_scenario(dump dump --log-file ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/dump_log.txt
            --line "chapter 1" --line "chapter 20"
            --line "  0 solid round pos 0,0,0 half 34x34 yaw 0 amp 0"
            --line "  1 solid round pos 0.449186,0.06,-30.5967 half 3x3 yaw 3.12691 amp 0  gap -6.4 dy 0.06")

# The rebinding screen driven by key presses: Forward gets G, Jump gets W, both saved into
# the output folder and never into the data folder.
zd_scenario(controls controls --empty-log
            --shot controls_settings --shot controls_top --shot controls_bottom
            --out-file controls.txt=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/controls_controls.txt
            --no-data-file controls.txt)

# The hero select and mastery screens of a hero with 1900 experience held in memory only:
# the mastery file is never written.
zd_scenario(masteryscreen masteryscreen --empty-log --shot heroes_screen --shot mastery_screen
            --no-data-file test_mastery.txt --no-data-file mastery.txt)

# Two views of chapter 5's climb tower from its fifth step; chapter 4 has no climb.
zd_scenario(climbview climbview --empty-log --shot climbview_a --shot climbview_b --env VAVEZE_FROM=4)
zd_scenario(climbview_none climbview --log-file ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/climbview_none_log.txt
            --no-shot climbview_a --no-shot climbview_b --env VAVEZE_FROM=3)
