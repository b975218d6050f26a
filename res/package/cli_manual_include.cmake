# Writes the include file help2man reads for the manual page of orvane-cli: the text written by
# hand, then a section COMMANDS with what each command's own --help says, so that the page
# describes every argument without a second copy of them to keep up to date.
#   cmake -DCLI=orvane-cli -DTEXT=orvane-cli.h2m -DOUTPUT=FILE -P cli_manual_include.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE usage COMMAND_ERROR_IS_FATAL ANY)
file(READ ${TEXT} text)
string(APPEND text "\n[COMMANDS]\n")
# The command list: one line per command, indented by two spaces, the name first.
string(REGEX MATCHALL "\n  [a-z-]+ " lines "${usage}")
foreach(line IN LISTS lines)
    string(STRIP "${line}" command)
    execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE help
        COMMAND_ERROR_IS_FATAL ANY)
    # As roff text: a backslash is written \e, and a line may not start with a control character.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
