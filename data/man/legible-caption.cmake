# Makes the manual page that scdoc wrote (PAGE) legible in every locale: the window's Russian
# caption becomes a string that holds the Cyrillic letters where the output can show them
# (man's device for a UTF-8 locale) and the caption spelt in Latin letters everywhere else,
# such as the C locale's ASCII and the Latin-1 locales. What is left must be ASCII, which every
# locale shows, so a page that holds another letter outside ASCII fails the build here.
# Usage: cmake -DPAGE=calculator.1 -P legible-caption.cmake
file(READ "${PAGE}" roff)
set(caption "Калькулятор")
string(FIND "${roff}" "${caption}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} does not quote the caption ${caption}")
endif()
string(REPLACE "${caption}" "\\*[caption]" roff "${roff}")
if(roff MATCHES "[^\t\n -~]")
  message(FATAL_ERROR "${PAGE} holds letters outside ASCII besides the caption ${caption}")
endif()

string(FIND "${roff}" "\n.TH " title)
if(title EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no .TH line")
endif()
math(EXPR title "${title} + 1")
string(SUBSTRING "${roff}" 0 ${title} head)
string(SUBSTRING "${roff}" ${title} -1 body)
# groff names its output device in the string .T; man uses utf8 in a UTF-8 locale.
set(definition [=[
.\" The window's caption: in Latin letters, and in Cyrillic where the output device shows it.
.ds caption Kal'kulyator
.if '\*[.T]'utf8' .ds caption \[u041A]\[u0430]\[u043B]\[u044C]\[u043A]\[u0443]\[u043B]\[u044F]\[u0442]\[u043E]\[u0440]
]=])
file(WRITE "${PAGE}" "${head}${definition}${body}")
