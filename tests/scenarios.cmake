# Whole-program runs of the game binary, headless. Each scenario run gets its own
# data and output folders (scripts/run_scenario.sh); add a scenario with zd_scenario().
set(ZD_SCENARIO_RUNNER ${CMAKE_SOURCE_DIR}/scripts/run_scenario.sh)
set(ZD_SCENARIO_OUTPUT ${CMAKE_BINARY_DIR}/scenario-output)

# zd_scenario(NAME SCENARIO [PAIR] [LABEL label] [LIMIT seconds] [MAX_MEMORY MB] runner options...)
# LIMIT is the wall-clock limit of each run of the game (300 s unless given, at most 1800: the
# harness's own time-out counts game time); ctest's TIMEOUT sits above all the runs of a test.
# MAX_MEMORY is the game's highest resident memory in each run (with the sanitizers' settings
# of ZD_MEMORY_LIMIT_ENVIRONMENT in the test build).
# ctest runs as many tests at once as there are processors, so each game draws on one: Mesa's
# software renderer rasterises in the game's own thread (LP_NUM_THREADS=0), which costs a tenth
# less processor time than handing each frame to threads of its own. Runs held to a memory limit
# keep those threads: they are what lets a driver queue frame after frame, which the limit catches.
# LABEL scenario_long keeps a test out of CI. PAIR runs the scenario as a host and a joiner
# in one network namespace (scripts/run_mp_scenario.sh) instead of as one game.
function(zd_scenario test_name scenario)
  cmake_parse_arguments(ZD "PAIR" "LABEL;LIMIT;MAX_MEMORY" "" ${ARGN})
  if(NOT ZD_LABEL)
    set(ZD_LABEL scenario)
  endif()
  if(NOT ZD_LIMIT)
    set(ZD_LIMIT 300)
  endif()
  set(runs 1)
  if("--twice" IN_LIST ZD_UNPARSED_ARGUMENTS)
    set(runs 2)
  endif()
  math(EXPR timeout "${ZD_LIMIT} * ${runs} + 60")
  set(runner ${ZD_SCENARIO_RUNNER} --name ${scenario})
  set(environment "ALSOFT_DRIVERS=null")
  if(ZD_MAX_MEMORY)
    list(APPEND runner --max-memory ${ZD_MAX_MEMORY})
    if(ZD_MEMORY_LIMIT_ENVIRONMENT)
      list(APPEND runner --env ${ZD_MEMORY_LIMIT_ENVIRONMENT})
    endif()
  else()
    list(APPEND environment "LP_NUM_THREADS=0")
  endif()
  if(ZD_PAIR)
    set(runner ${CMAKE_SOURCE_DIR}/scripts/run_mp_scenario.sh)
  endif()
  add_test(NAME scenario.${test_name}
    COMMAND bash ${runner} --binary $<TARGET_FILE:zirodarezaduza>
            --keep ${ZD_SCENARIO_OUTPUT}/${test_name} --limit ${ZD_LIMIT} ${ZD_UNPARSED_ARGUMENTS})
  # The longest runs start first, so a parallel ctest does not end on one of them alone.
  set_tests_properties(scenario.${test_name} PROPERTIES LABELS ${ZD_LABEL} TIMEOUT ${timeout}
                        COST ${ZD_LIMIT} ENVIRONMENT "${environment}")
  if(ZD_PAIR)
    # Two games at once: counted as two processors, so a small machine never runs a second
    # pair beside this one and starves a game whose partner waits on it.
    set_tests_properties(scenario.${test_name} PROPERTIES PROCESSORS 2)
    if(NOT ZD_NETNS_AVAILABLE)
      set_tests_properties(scenario.${test_name} PROPERTIES RESOURCE_LOCK zd_loopback_ports)
    endif()
  endif()
endfunction()

# The runner's own checks against a stand-in for the game.
add_test(NAME scenario.runner_checks
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/runner_test.sh ${ZD_SCENARIO_RUNNER})
set_tests_properties(scenario.runner_checks PROPERTIES LABELS scenario TIMEOUT 300)

zd_scenario(unknown_name nosuch --exit 2 --empty-log)
zd_scenario(unknown_letter_case DUMP --exit 2 --empty-log)
zd_scenario(no_font dump --exit 1 --no-log --env ZD_FONT_PATH=/nonexistent/font.ttf)
zd_scenario(log_cannot_open dump --exit 1 --no-log --env VAVEZE_OUT=/dev/null/out)

# A machine that cannot draw: an X server without GLX, GLX without a driver that loads, and no X
# server at all. Each run, normal or test, ends at once with exit code 1 and one line that says
# what is missing.
foreach(case no_glx no_driver no_display)
  foreach(mode normal test)
    add_test(NAME e2e.${case}_${mode}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/no_opengl.sh $<TARGET_FILE:zirodarezaduza> ${case} ${mode})
    set_tests_properties(e2e.${case}_${mode} PROPERTIES LABELS scenario TIMEOUT 60)
  endforeach()
endforeach()

# A full disk under the output folder: log lines (dump) or screenshots (controls) that cannot
# be written make the run fail, never a clean exit with an empty log or empty pictures.
zd_scenario(full_output_log dump --full-output --exit 1 --stderr "could not write")
zd_scenario(full_output_shots controls --full-output --exit 1 --stderr "controls_settings.png: No space left on device")
set_tests_properties(scenario.full_output_log scenario.full_output_shots PROPERTIES SKIP_RETURN_CODE 77)

# Checks that find the game's window by its title share one display under scripts/test.sh,
# so they take turns: each holds the game_window lock while its window is open.
if(TARGET x11_window_tool)
  add_test(NAME e2e.normal_start_and_close
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/normal_start.sh $<TARGET_FILE:zirodarezaduza>
            $<TARGET_FILE:x11_window_tool> ${ZD_SCENARIO_OUTPUT}/normal_start)
  set_tests_properties(e2e.normal_start_and_close PROPERTIES LABELS scenario TIMEOUT 120 ENVIRONMENT "ALSOFT_DRIVERS=null"
                       RESOURCE_LOCK game_window)
  add_test(NAME e2e.font_list_skips_non_files
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/font_list.sh $<TARGET_FILE:zirodarezaduza>
            $<TARGET_FILE:x11_window_tool> ${ZD_SCENARIO_OUTPUT}/font_list)
  set_tests_properties(e2e.font_list_skips_non_files PROPERTIES LABELS scenario TIMEOUT 180
                       ENVIRONMENT "ALSOFT_DRIVERS=null" RESOURCE_LOCK game_window)

  # The window opens on the screen, centred, and stays so across Fullscreen on and off; each
  # size runs on an X server of its own, so it needs no turn on the shared display.
  foreach(screen 1280x720 1920x1080)
    add_test(NAME e2e.window_on_screen_${screen}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_on_screen.sh $<TARGET_FILE:zirodarezaduza>
              $<TARGET_FILE:x11_window_tool> ${screen})
    set_tests_properties(e2e.window_on_screen_${screen} PROPERTIES LABELS scenario TIMEOUT 180
                         ENVIRONMENT "ALSOFT_DRIVERS=null")
  endforeach()

  # What reaches the sound device, recorded by OpenAL's wave-file driver.
  foreach(check title music_off test_run no_device)
    add_test(NAME e2e.audio_${check}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/audio_wave.sh $<TARGET_FILE:zirodarezaduza>
              $<TARGET_FILE:x11_window_tool> $<TARGET_FILE:wave_check> ${check})
    set_tests_properties(e2e.audio_${check} PROPERTIES LABELS scenario TIMEOUT 180 ENVIRONMENT "ALSOFT_DRIVERS=null")
    if(NOT check STREQUAL test_run)
      set_tests_properties(e2e.audio_${check} PROPERTIES RESOURCE_LOCK game_window)
    endif()
  endforeach()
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

# The chapter autopilot plays chapter lists ("bot"); CI's runs start the test texture without
# antialiasing. An empty range ends at once with nothing to report.
zd_scenario(bot_empty_range bot --empty-log --png-count 0 --env VAVEZE_FROM=5 --env VAVEZE_TO=5)
# Chapter 1 played through by the autopilot: nine minutes on two cores under the sanitizers,
# so a long run; "duo" plays the same chapter to its boss in CI.
zd_scenario(bot_chapter1 bot LABEL scenario_long LIMIT 900 --env VAVEZE_LIST=0 --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/bot_chapter1_progress.txt
            --in-order ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/bot_chapter1_report.txt
            --no-match ".*STUCK.*" --shot bot_ch1_10 --shot bot_ch1_clear)

# Long runs, outside CI (scripts/test.sh runs them with ZD_LONG_SCENARIOS=1): every chapter
# alone, and chapter 1 twice with equal logs.
foreach(chapter RANGE 19)
  math(EXPR number "${chapter} + 1")
  set(progress ${CMAKE_CURRENT_BINARY_DIR}/bot_alone_${number}_progress.txt)
  file(WRITE ${progress} "chapter ${number} CLEARED in [0-9]+s, falls [0-9]+, sparks [0-9]+/[0-9]+\n")
  zd_scenario(bot_alone_${number} bot LABEL scenario_long LIMIT 1800
              --env VAVEZE_LIST=${chapter} --env ZD_TEST_AA=0 --progress ${progress}
              --shot bot_ch${number}_clear)
endforeach()
zd_scenario(bot_repeatable bot LABEL scenario_long LIMIT 1800 --twice --env VAVEZE_LIST=0 --env ZD_TEST_AA=0)

# One chapter's whole menu and story path with menu keys only, played in save slot 0 of the
# test data folder; a slot file planted in the player's own data folder is left alone. This run
# and the cutscene's are held to the game's own memory: test frames never pile up in the driver.
zd_scenario(flow flow MAX_MEMORY 250 --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/flow_progress.txt --png-count 7
            --shot flow_slots --shot flow_chapters --shot flow_story --shot flow_clear
            --shot flow_next_heroes --shot flow_pause --shot flow_ending
            --plant-data "ZiroDarezaduza/slot1.txt=3 0 0 5 0 -1 0 0"
            --data-match "ZiroDarezaduza/slot1.txt=3 0 0 5 0 -1 0 0"
            --data-match "ZiroDarezaduzaTest/slot1.txt=1 0 0 [0-9]+ 0 -1 0 0")

# The opening cutscene at its ten moments, then the intro story it turns into.
zd_scenario(cutscene cutscene MAX_MEMORY 250 --env ZD_TEST_AA=0
            --log-file ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/cutscene_log.txt --png-count 11
            --shot cut_1 --shot cut_2 --shot cut_3 --shot cut_4 --shot cut_5 --shot cut_6 --shot cut_7
            --shot cut_8 --shot cut_9 --shot cut_10 --shot cut_story)

# The title's code box with a wrong code and the run's own debug code (never shown anywhere),
# then the debug panel's cheats in chapter 2. Debug mode ends up saved in the test data folder.
zd_scenario(debug debug --env ZD_TEST_AA=0 --secret-code ZD_DEBUG_CODE
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/debug_progress.txt
            --shot debug_code --shot debug_title --shot debug_panel --shot debug_boss --shot debug_info
            --plant-data "ZiroDarezaduza/settings.txt=70 70 0 0"
            --data-match "ZiroDarezaduza/settings.txt=70 70 0 0"
            --data-match "ZiroDarezaduzaTest/settings.txt=70 70 0 1")

# The screenshot tour of the menus and one chapter: chapter 1; the last chapter, whose guard
# waves count as done so its boss comes at once; and an empty range, which still tours one.
zd_scenario(shots_first shots --env ZD_TEST_AA=0 --env VAVEZE_FROM=0 --env VAVEZE_TO=1
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/shots_first_progress.txt --png-count 12
            --shot menu_title --shot menu_heroes --shot menu_chapters --shot menu_story
            --shot ch1_a_start --shot ch1_b_middle --shot ch1_z2_WordHunt --shot ch1_z3_Puzzle
            --shot ch1_z4_SilenceChase --shot ch1_z5_Climb --shot ch1_c_boss --shot ch1_d_tired)
zd_scenario(shots_last shots --env ZD_TEST_AA=0 --env VAVEZE_FROM=19 --env VAVEZE_TO=20
            --match "chapter 20: boss Ghor got tired at [0-9]+\\.[0-9]{6}" --no-match ".*(NO BOSS|timeout).*" --png-count 12
            --shot menu_title --shot menu_heroes --shot menu_chapters --shot menu_story
            --shot ch20_a_start --shot ch20_b_middle --shot ch20_z2_Puzzle --shot ch20_z3_Brawl
            --shot ch20_z4_WordHunt --shot ch20_z5_SilenceChase --shot ch20_c_boss --shot ch20_d_tired)
zd_scenario(shots_empty_range shots --env ZD_TEST_AA=0 --env VAVEZE_FROM=3 --env VAVEZE_TO=3
            --match "chapter 4: boss The Reversed got tired at [0-9]+\\.[0-9]{6}" --no-match "chapter [^4].*" --png-count 12
            --shot menu_title --shot menu_heroes --shot menu_chapters --shot menu_story
            --shot ch4_a_start --shot ch4_b_middle --shot ch4_z2_Brawl --shot ch4_z3_Puzzle
            --shot ch4_z4_WordHunt --shot ch4_z5_SilenceChase --shot ch4_c_boss --shot ch4_d_tired)

# The tour of chapter 1's optional features: every stop reached and nothing left undone.
zd_scenario(spice_chapter1 spice LIMIT 600 --env ZD_TEST_AA=0 --env VAVEZE_CHAPTER=0
            --in-order ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/spice_chapter1_report.txt
            --no-match ".*(NOT|timeout).*" --png-count 6
            --shot spice_a_trial --shot spice_b_rail --shot spice_c_ring --shot spice_e_relic
            --shot spice_f_ambush --shot spice_g_after)

# Progress saving played for real in save slot 0 of the test data folder: the first guardian's
# win writes it, the region select follows from it, a start at region 1, and the Multiversal
# Form. A slot file planted in the player's own data folder is left alone.
zd_scenario(actsave actsave --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/actsave_progress.txt --png-count 4
            --shot actsave_cleared --shot actsave_actselect --shot actsave_act2 --shot actsave_form
            --plant-data "ZiroDarezaduza/slot1.txt=3 0 0 5 0 -1 0 0"
            --data-match "ZiroDarezaduza/slot1.txt=3 0 0 5 0 -1 0 0"
            --data-match "ZiroDarezaduzaTest/slot1.txt=0 0 [0-9]+ 0 0 0 1 0")

# A run through chapter 1's Silence Chase with a trace every half second and a look back at
# the wall; chapter 3 has no chase.
zd_scenario(silence silence --env ZD_TEST_AA=0 --env VAVEZE_FROM=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/silence_progress.txt --png-count 4
            --shot silence_a --shot silence_b --shot silence_c --shot silence_d_lookback)
zd_scenario(silence_none silence --env ZD_TEST_AA=0 --env VAVEZE_FROM=2 --png-count 0
            --log-file ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/silence_none_log.txt)

# Every arena of chapter 1 and of the last chapter: each fight starts and is won; the bridge
# rises after the fourth guardian only, and the chapter boss opens the exit portal.
zd_scenario(guardians_first guardians --env ZD_TEST_AA=0 --env VAVEZE_FROM=0 --env VAVEZE_TO=1
            --in-order ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/guardians_first_report.txt
            --no-match ".*(NO BOSS|fight still on|timeout).*" --png-count 10
            --shot g_ch1_z1 --shot g_ch1_z2 --shot g_ch1_z3 --shot g_ch1_z4 --shot g_ch1_z5
            --shot g_ch1_z1_clear --shot g_ch1_z2_clear --shot g_ch1_z3_clear --shot g_ch1_z4_clear
            --shot g_ch1_z5_clear)
zd_scenario(guardians_last guardians --env ZD_TEST_AA=0 --env VAVEZE_FROM=19 --env VAVEZE_TO=20
            --in-order ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/guardians_last_report.txt
            --no-match ".*(NO BOSS|fight still on|timeout).*" --png-count 10
            --shot g_ch20_z1 --shot g_ch20_z5 --shot g_ch20_z1_clear --shot g_ch20_z5_clear)

# The last chapter's guard waves in order, its boss, and the mastery experience they earn,
# written to the test mastery file only.
zd_scenario(finalguard finalguard --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/finalguard_progress.txt --png-count 2
            --shot final_guards --shot final_boss_arrives --no-data-file ZiroDarezaduza/mastery.txt
            --data-match "ZiroDarezaduzaTest/test_mastery.txt=0 0 0 0 0 [1-9][0-9]*( 0){12} ?")

# Viz's breath, flight and Domain Expansion, then Tr given the same inputs.
zd_scenario(viz viz --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/viz_progress.txt --png-count 8
            --shot viz_1_gold --shot viz_2_breath --shot viz_3_flight --shot viz_4_guardian --shot viz_5_rain
            --shot viz_6_rain_later --shot viz_7_after --shot viz_8_tr_unchanged)

# Hero 0's jump, air jump and ground pound at the highest mastery level, held in memory only.
zd_scenario(moves moves --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/moves_progress.txt --png-count 0
            --no-data-file ZiroDarezaduzaTest/test_mastery.txt)

# Two local players on one split screen through chapter 1, then its boss fight: three minutes of
# play, each frame drawn twice, the longest run of CI (six to seven minutes on two processors).
zd_scenario(duo duo LIMIT 1800 --env ZD_TEST_AA=0 --env VAVEZE_FROM=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/duo_progress.txt --png-count 7
            --shot duo_a_start --shot duo_b_40s --shot duo_c_90s --shot duo_d_150s --shot duo_e_puzzle
            --shot duo_f_boss --shot duo_g_end)

# The special-stage ring of world 1's first chapter: into the ring, through the stage, the
# shard won and the ring gone; an empty range only counts the shards.
zd_scenario(special special --env ZD_TEST_AA=0 --env VAVEZE_FROM=0 --env VAVEZE_TO=1
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/special_first_progress.txt --png-count 3
            --shot sp_v0_ring --shot sp_v0_run --shot sp_v0_won)
zd_scenario(special_empty_range special --env VAVEZE_FROM=3 --env VAVEZE_TO=3 --png-count 0
            --log-file ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/special_empty_log.txt)

# Long runs, outside CI: the special stage of every world (each with its own quotas; the shard
# count equals the stages won) and the guardians of every chapter.
zd_scenario(special_all special LABEL scenario_long LIMIT 1800 --env ZD_TEST_AA=0
            --progress ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/special_all_progress.txt
            --shot sp_v0_won --shot sp_v9_won --no-shot sp_v1_won)
zd_scenario(guardians_all guardians LABEL scenario_long LIMIT 1800 --env ZD_TEST_AA=0
            --no-match ".*(NO BOSS|fight still on|NOT beaten|timeout).*" --png-count 105
            --shot g_ch1_z1_clear --no-shot g_ch2_z1_clear --shot g_ch20_z5)
# An offline Battle against bots. Watching: the player gives up its three lives right after
# the countdown, which ends the match at once; the whole log is known in advance.
zd_scenario(botbattle_watch botbattle --env VAVEZE_BOTS=5:2 --env VAVEZE_VSWATCH=1 --env ZD_TEST_AA=0
            --log-file ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/botbattle_watch_log.txt
            --png-count 2 --shot bots_lobby --shot bots_results)
# Fought by the match autopilot against a Hard and an Easy bot: every member's result agrees
# with the knock-outs in the log and the Battle ranking.
zd_scenario(botbattle_fight botbattle --env "VAVEZE_BOTS=5 2 7 0" --env ZD_TEST_AA=0
            --line "practice lobby with 2 bots" --line "  START Battle map 0 match 1 players 3"
            --no-match "timeout.*" --check ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/battle_results_check.sh
            --png-count 4 --shot bots_lobby --shot bots_fight_1 --shot bots_fight_2 --shot bots_results)
add_test(NAME scenario.battle_results_check
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/battle_results_check_test.sh
          ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/battle_results_check.sh)
set_tests_properties(scenario.battle_results_check PROPERTIES LABELS scenario TIMEOUT 60)

# "mp": a host and a joiner in one private network namespace (scripts/netns_run.sh) with an
# X server of their own, meeting through a code file made fresh for the run; the runner checks
# both logs and prints the wall time and frames per second.
zd_scenario(mp_together_local mp PAIR LIMIT 900 --modes together)
zd_scenario(mp_together_global mp PAIR LIMIT 900 --modes together --global)
zd_scenario(mp_all_modes mp PAIR LABEL scenario_long LIMIT 1800 --modes battle,attack,together)
add_test(NAME scenario.mp_runner_checks
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/mp_runner_test.sh ${CMAKE_SOURCE_DIR}/scripts/run_mp_scenario.sh)
# Mostly waiting on namespaces and stand-ins: started among the long runs, not left for the end.
set_tests_properties(scenario.mp_runner_checks PROPERTIES LABELS scenario TIMEOUT 900 COST 300)
if(NOT ZD_NETNS_AVAILABLE)
  set_tests_properties(scenario.mp_runner_checks PROPERTIES RESOURCE_LOCK zd_loopback_ports)
endif()
