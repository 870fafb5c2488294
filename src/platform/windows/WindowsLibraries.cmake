# What the Windows platform layer compiles with and links against; shared by
# the program's build and the Wine test build.
set(TABRINO_WINDOWS_DEFINITIONS UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
set(TABRINO_WINDOWS_LIBRARIES
  shell32 ole32 oleaut32 uuid comctl32 msi wbemuuid advapi32 user32 gdi32)
