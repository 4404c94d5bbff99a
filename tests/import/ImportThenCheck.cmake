# The author's road on the sample clip: import tests/data/import/sample.srt into a copy of the
# sample course, add it to course.ini, and check it: nothing may be reported.
# -D IMPORT=... -D CHECK=... -D SOURCE=... -D WORK=... [-D STRICT=--strict]
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/samples/course/ DESTINATION ${WORK})
execute_process(COMMAND ${IMPORT} ${SOURCE}/tests/data/import/sample.srt --course ${WORK}
                        --video greetings.webm -o ${WORK}/lessons/03-imported.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "orvane-import: status ${rc}: ${err}")
endif()
file(APPEND ${WORK}/course.ini "lessons/03-imported.txt = Greetings, imported\n")
execute_process(COMMAND ${CHECK} ${WORK} 03-imported ${STRICT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Reports: none")
  message(FATAL_ERROR "orvane-check: status ${rc}:\n${out}${err}")
endif()
message(STATUS "${out}")
