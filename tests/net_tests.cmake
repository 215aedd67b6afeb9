# Socket tests. Every file named *_net_test.cpp goes into the net_tests binary (and
# never into unit_tests); each group of its tests is registered below with
# zd_socket_test() and becomes its own ctest entry, run through scripts/netns_run.sh
# in a private network namespace: fixed ports never collide, parallel ctest is safe,
# and nothing leaves the machine.
#
#   zd_socket_test(NAME FILTER <gtest filter> [BROKER] [TIMEOUT <s>] [LABELS <label>...])
#
# BROKER starts mosquitto on 127.0.0.1 inside the namespace for the run. Where this
# machine cannot make a private namespace, the entries share one RESOURCE_LOCK and
# run one at a time on the machine's loopback. Every test of net_tests must match a
# registered filter: net.all_registered fails on any that would never run.
set(ZD_NETNS_RUN ${CMAKE_SOURCE_DIR}/scripts/netns_run.sh)

file(GLOB_RECURSE ZD_NET_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_net_test.cpp)
add_executable(net_tests ${ZD_NET_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/support/net/net_test_main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/environment.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render/gl_test_display.cpp)
target_link_libraries(net_tests PRIVATE zirodarezaduza_core GTest::gtest)

execute_process(COMMAND bash ${ZD_NETNS_RUN} --probe RESULT_VARIABLE ZD_NETNS_PROBE
                OUTPUT_QUIET ERROR_QUIET)
if(ZD_NETNS_PROBE EQUAL 0)
  set(ZD_NETNS_AVAILABLE ON)
else()
  set(ZD_NETNS_AVAILABLE OFF)
  message(STATUS "No private network namespace: socket tests run one at a time on loopback")
endif()

function(zd_socket_test name)
  cmake_parse_arguments(ARG "BROKER" "FILTER;TIMEOUT" "LABELS" ${ARGN})
  if(NOT ARG_FILTER)
    message(FATAL_ERROR "zd_socket_test(${name}) needs a FILTER")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(broker_flag)
  if(ARG_BROKER)
    set(broker_flag --broker)
  endif()
  add_test(NAME net.${name}
    COMMAND bash ${ZD_NETNS_RUN} ${broker_flag} -- $<TARGET_FILE:net_tests> --gtest_filter=${ARG_FILTER})
  set_tests_properties(net.${name} PROPERTIES LABELS "net;${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  if(NOT ZD_NETNS_AVAILABLE)
    set_tests_properties(net.${name} PROPERTIES RESOURCE_LOCK zd_loopback_ports)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZD_SOCKET_TEST_FILTERS ${ARG_FILTER})
endfunction()

# Fails when net_tests holds a test that no zd_socket_test() filter takes.
function(zd_socket_tests_all_registered)
  get_property(filters GLOBAL PROPERTY ZD_SOCKET_TEST_FILTERS)
  list(JOIN filters ":" joined)
  add_test(NAME net.all_registered
    COMMAND bash -c "listed=$(\"$0\" --gtest_list_tests \"--gtest_filter=-$1\") || exit 1; unrun=$(printf '%s\\n' \"$listed\" | grep '^  '); [ -z \"$unrun\" ] || { printf 'never run by ctest:\\n%s\\n' \"$listed\"; exit 1; }"
            $<TARGET_FILE:net_tests> "${joined}")
  set_tests_properties(net.all_registered PROPERTIES LABELS net)
endfunction()

# MQTT relay against the scripted fake broker and a real mosquitto.
zd_socket_test(relay_fake_broker FILTER "RelayFakeBroker.*:RelayRefusals.*")
zd_socket_test(relay_connect FILTER "RelayConnect.*")
zd_socket_test(relay_bad_input FILTER "RelayBadInput.*")
zd_socket_test(relay_real_broker FILTER "RelayRealBroker.*" BROKER)

# Lobby host and its match bookkeeping against raw TCP clients.
zd_socket_test(lobby_host_join FILTER "LobbyHostJoin.*:Cases/LobbyHostRefusal.*")
zd_socket_test(lobby_host_opening FILTER "LobbyHostOpening.*:LobbyClientLeave.*")
zd_socket_test(match_bookkeeping FILTER "MatchNet.*:Cases/MatchTable.*")
zd_socket_test(lobby_host_load FILTER "LobbyHostLoad.*")
# A game hosting a match against a raw peer, and its LAN listener.
zd_socket_test(match_flow FILTER "MatchHitNet.*")
# Lobby client against a raw host, and against a scripted broker for the relay.
zd_socket_test(lobby_client_lan FILTER "LanClient.*")
zd_socket_test(lobby_client_relay FILTER "RelayClient.*:RelayHost.*")
zd_socket_test(lobby_list FILTER "LobbyListening.*")
# Two games meeting through the multiplayer menus: host, find, type the code, join.
zd_socket_test(menu_join FILTER "MenuJoin.*")
# Whole lobbies through a real broker: host and clients, fallbacks, closing, load.
zd_socket_test(lobby_online FILTER "OnlineLobby.*:OnlineLobbyFallback.*" BROKER)
zd_socket_test(lobby_online_load FILTER "OnlineLobbyLoad.*" BROKER)

# A test run's host whose relay hangs up after the handshake, held on the home screen.
zd_socket_test(relay_hangup_memory FILTER "RelayHangUpMemory.*")

# The namespace itself, as the "mp" scenario's network guard sees it.
zd_socket_test(private_namespace FILTER "PrivateNamespace.*")

zd_socket_tests_all_registered()
