# The web edition, built with Emscripten: the same machine, game and application on the web
# backend. The output in web/ of the build folder is static files any web server can host.
# Emscripten's own ports are never used, so nothing is downloaded while building.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/cp932_table.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/cp932_table.py ${CMAKE_BINARY_DIR}/generated/cp932_table.inc
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/cp932_table.py ${CMAKE_SOURCE_DIR}/cmake/cp932_iconv.py
  COMMENT "Code page 932 from the C library's iconv")
target_sources(velk_machine PRIVATE src/platform/web/cp932_table.cpp ${CMAKE_BINARY_DIR}/generated/cp932_table.inc)
target_include_directories(velk_machine PRIVATE ${CMAKE_BINARY_DIR}/generated)

add_library(velk_web STATIC src/platform/web/web_backend.cpp src/platform/web/web_keys.cpp
                            src/platform/web/program_dir.cpp src/platform/web/screenshot.cpp
                            src/platform/serial/line_history.cpp)
target_link_libraries(velk_web PUBLIC velk_machine)

add_library(velk_app STATIC ${APP_SOURCES} src/app/backend_web.cpp)
target_link_libraries(velk_app PUBLIC velk_game velk_web)
# The shipped data and the glyphs are packed into the page's files at these paths.
target_compile_definitions(velk_app PRIVATE VELK_DATA_BESIDE_PROGRAM="shipped" VELK_BUILD_DIR=""
                                            VELK_SOURCE_DATA="")

set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
add_executable(velk src/app/main.cpp)
target_link_libraries(velk PRIVATE velk_app)
target_compile_definitions(velk PRIVATE VELK_VERSION="${PROJECT_VERSION}")
set_target_properties(velk PROPERTIES OUTPUT_NAME index SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
target_link_options(velk PRIVATE
  # The game waits as on the desktop: Asyncify unwinds to the page at every wait.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sASYNCIFY_IMPORTS=velk_wait
  -sALLOW_MEMORY_GROWTH -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_velk_settings_choices -sMINIFY_HTML=0
  "SHELL:--js-library ${web_dir}/web_library.js" "SHELL:--pre-js ${web_dir}/web_pre.js"
  "SHELL:--pre-js ${web_dir}/settings_panel.js" "SHELL:--pre-js ${web_dir}/screen_mirror.js"
  "SHELL:--shell-file ${web_dir}/page.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/shipped"
  "SHELL:--preload-file ${VELK_GLYPH_FILE}@/velk.glyphs")
add_dependencies(velk velk_glyphs)
# Compressed copies beside the page's large files, for servers that send a file's ".br" or
# ".gz" to browsers that accept it (nginx's brotli_static and gzip_static, for two).
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
set(web_large_files index.html index.js index.wasm index.data)
add_custom_command(TARGET velk POST_BUILD
  COMMAND ${GZIP} -9 -k -f -n ${web_large_files}
  COMMAND ${BROTLI} -q 11 -k -f ${web_large_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/web)
set_property(TARGET velk APPEND PROPERTY LINK_DEPENDS ${VELK_GLYPH_FILE}
  ${web_dir}/web_library.js ${web_dir}/web_pre.js ${web_dir}/settings_panel.js ${web_dir}/screen_mirror.js
  ${web_dir}/page.html)

# The side tone for the page's audio worklet: the synthesiser's own voice in a module of its
# own with no imports, which the worklet instantiates on the audio thread.
set(sound_dir src/platform/machine/sound)
add_executable(velk_side_tone src/platform/web/side_tone_voice.cpp ${sound_dir}/synth.cpp
                              ${sound_dir}/reception.cpp ${sound_dir}/neighbour.cpp
                              ${sound_dir}/receiver_chain.cpp ${sound_dir}/read_out_voice.cpp)
target_include_directories(velk_side_tone PRIVATE src)
target_compile_options(velk_side_tone PRIVATE -fno-exceptions)
target_link_options(velk_side_tone PRIVATE -fno-exceptions -sSTANDALONE_WASM --no-entry
                    -sINITIAL_MEMORY=1MB -sTOTAL_STACK=64KB)
set_target_properties(velk_side_tone PROPERTIES OUTPUT_NAME side_tone SUFFIX .wasm
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web/audio_worklet.js
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/audio_worklet.js ${CMAKE_BINARY_DIR}/web/audio_worklet.js
  DEPENDS ${web_dir}/audio_worklet.js)
add_custom_target(velk_audio_worklet ALL DEPENDS ${CMAKE_BINARY_DIR}/web/audio_worklet.js velk_side_tone)
