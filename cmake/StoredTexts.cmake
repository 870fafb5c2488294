# Texts the program keeps only enciphered. The plain values live here, as
# cache settings; the build enciphers them into a generated header.

set(TABRINO_CIPHER_KEY "7318046259" CACHE STRING
    "Integer whose decimal text keys the cipher of the stored texts")
set(TABRINO_VERSION_URL "https://www.tabrino.net/update/version.txt" CACHE STRING
    "Address of the plain-text file that names the newest version")
set(TABRINO_DOWNLOAD_URL "https://www.tabrino.net/update/" CACHE STRING
    "Address of the folder that holds the installers")
set(TABRINO_PARAMS_KEY "q7VnKx2RbTfW0yJ-HcLp9sAeUg5Mk4dQzNi8rGt3hBo1aEvXw6PmSjYDF+l" CACHE STRING
    "Key of the scrambler that protects button parameters (16 to 59 distinct characters of the scramble alphabet)")

# Must match ScrambleAlphabet in src/config/Scrambler.cpp.
set(TABRINO_SCRAMBLE_ALPHABET "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-")

if(NOT TABRINO_CIPHER_KEY MATCHES "^[0-9]+$")
  message(FATAL_ERROR "TABRINO_CIPHER_KEY must be a non-negative decimal integer, got '${TABRINO_CIPHER_KEY}'")
endif()

function(tabrino_check_params_key key)
  string(LENGTH "${key}" len)
  if(len LESS 16 OR len GREATER 59)
    message(FATAL_ERROR "TABRINO_PARAMS_KEY must have 16 to 59 characters; it has ${len}")
  endif()
  math(EXPR last "${len} - 1")
  set(seen "")
  foreach(i RANGE 0 ${last})
    string(SUBSTRING "${key}" ${i} 1 ch)
    string(FIND "${TABRINO_SCRAMBLE_ALPHABET}" "${ch}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "TABRINO_PARAMS_KEY: character '${ch}' is not in the scramble alphabet ${TABRINO_SCRAMBLE_ALPHABET}")
    endif()
    string(FIND "${seen}" "${ch}" dup)
    if(NOT dup EQUAL -1)
      message(FATAL_ERROR "TABRINO_PARAMS_KEY: character '${ch}' occurs more than once")
    endif()
    string(APPEND seen "${ch}")
  endforeach()
endfunction()
tabrino_check_params_key("${TABRINO_PARAMS_KEY}")

# The key that update installers must be signed with: the raw 32-byte
# ed25519 public key in base64. Its private half is kept by the maker and
# never enters the sources.
set(TABRINO_UPDATE_PUBLIC_KEY "/lY95CrCd1ul/JaWpe7cK5lGoFRq5CFQdHrDNw29HNQ=" CACHE STRING
    "Public key (raw 32-byte ed25519, base64) that update installers are verified with")
if(NOT TABRINO_UPDATE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/]+=*$")
  message(FATAL_ERROR "TABRINO_UPDATE_PUBLIC_KEY must be base64, got '${TABRINO_UPDATE_PUBLIC_KEY}'")
endif()
