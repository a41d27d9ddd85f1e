# Play scripts as tests: every tests/scripts/*.play and assets/scripts/*.play
# runs over a store of its own, in that store's folder (where its
# screenshots land), as a player would run it: the game itself applies a
# first line "#! OPTIONS" (e.g. "#! --lang ja").
#   hk_add_play_tests(PREFIX STORES_DIR "ENV=VALUE ..." RUNNER...)
# RUNNER is the command that runs the game (its options follow).
function(hk_add_play_tests prefix stores env)
  list(JOIN ARGN "' '" runner)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scripts/*.play ${CMAKE_SOURCE_DIR}/assets/scripts/*.play)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    set(store ${stores}/${name})
    add_test(NAME ${prefix}.${name}
             COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${store}/config XDG_STATE_HOME=${store}/state XDG_CACHE_HOME=${store}/cache ${env}
                     sh -c "rm -rf '${store}' && mkdir -p '${store}' && cd '${store}' && exec '${runner}' --headless --store '${store}/save.db' --script '${script}'")
  endforeach()
endfunction()
