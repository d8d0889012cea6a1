# Proves that built-in content is read only through the packed archive: the assets folder is
# renamed away while the game and the widget tests run from the archive, then put back, and the
# screens must match those drawn from the folder. Runs alone (RUN_SERIAL): nothing else may need
# the folder meanwhile.
#   -DASSETS=<source assets folder> -DARCHIVE=<assets.zip> -DGAME=<game> -DWIDGET_TESTS=<binary>
#   -DSCRIPT=<input script> -DWORK=<scratch folder>
set(away "${ASSETS}.renamed-by-test")
if(EXISTS "${away}" AND NOT EXISTS "${ASSETS}")
  file(RENAME "${away}" "${ASSETS}")  # an earlier run was stopped half-way
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(shot_args --headless --showcase --device 540x1200@200 --input-script "${SCRIPT}")
set(start_args --headless --device 540x1200@200 --frames 420)

file(RENAME "${ASSETS}" "${away}")
execute_process(COMMAND "${GAME}" ${shot_args} --assets "${ARCHIVE}" --data-dir "${WORK}/archive"
                        --screenshot "${WORK}/archive.png"
                RESULT_VARIABLE game_result)
execute_process(COMMAND "${GAME}" ${start_args} --assets "${ARCHIVE}" --data-dir "${WORK}/archive-start"
                        --screenshot "${WORK}/archive-start.png"
                RESULT_VARIABLE start_result)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "QUIRRA_ASSETS=${ARCHIVE}" "${WIDGET_TESTS}"
                RESULT_VARIABLE widgets_result OUTPUT_VARIABLE widgets_output ERROR_VARIABLE widgets_output)
file(RENAME "${away}" "${ASSETS}")

execute_process(COMMAND "${GAME}" ${shot_args} --data-dir "${WORK}/folder" --screenshot "${WORK}/folder.png"
                RESULT_VARIABLE folder_result)
execute_process(COMMAND "${GAME}" ${start_args} --data-dir "${WORK}/folder-start" --screenshot "${WORK}/folder-start.png"
                RESULT_VARIABLE folder_start_result)
if(NOT game_result EQUAL 0 OR NOT start_result EQUAL 0)
  message(FATAL_ERROR "the game without the assets folder exited with ${game_result} (showcase), ${start_result} (start)")
endif()
if(NOT widgets_result EQUAL 0)
  message(FATAL_ERROR "the widget tests without the assets folder failed:\n${widgets_output}")
endif()
if(NOT folder_result EQUAL 0 OR NOT folder_start_result EQUAL 0)
  message(FATAL_ERROR "the game from the folder exited with ${folder_result} (showcase), ${folder_start_result} (start)")
endif()
foreach(shot "" "-start")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/archive${shot}.png" "${WORK}/folder${shot}.png"
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the screen drawn from the archive differs from the one drawn from the folder (archive${shot}.png)")
  endif()
endforeach()
