# Renames the arguments of a generated protocol header that C++ reserves as keywords.
file(READ ${FILE} text)
string(REGEX REPLACE "([ *])namespace([,)])" "\\1name_space\\2" text "${text}")
file(WRITE ${FILE} "${text}")
