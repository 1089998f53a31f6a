# The sanitizer builds of scripts/test (QXR_SANITIZE). AddressSanitizer and
# UBSan share a build; ThreadSanitizer cannot be combined with AddressSanitizer
# and has a build of its own. UBSan stops the program at its first finding.
if(QXR_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(QXR_SANITIZE STREQUAL "address" OR QXR_SANITIZE STREQUAL "ON")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(QXR_SANITIZE)
  message(FATAL_ERROR "QXR_SANITIZE is OFF, address or thread, not \"${QXR_SANITIZE}\"")
endif()
