# The packed assets archive: the assets folder in one file, laid out like the phone's package
# (entries under assets/, with the index assets/assets.index), rebuilt when an asset changes.
# --assets accepts it as well as the folder.
add_executable(pack-assets "${CMAKE_SOURCE_DIR}/tools/pack_assets/main.cpp")
target_link_libraries(pack-assets PRIVATE tovrin_services)

file(GLOB_RECURSE qj_asset_files CONFIGURE_DEPENDS "${QJ_ASSETS_DIR}/*")
add_custom_command(
  OUTPUT "${QJ_PACKED_ASSETS}" "${CMAKE_BINARY_DIR}/assets.index"
  COMMAND pack-assets "${QJ_ASSETS_DIR}" "${QJ_PACKED_ASSETS}" "${CMAKE_BINARY_DIR}/assets.index"
  DEPENDS pack-assets ${qj_asset_files}
  COMMENT "Packing the assets into assets.zip"
  VERBATIM)
add_custom_target(packed-assets ALL DEPENDS "${QJ_PACKED_ASSETS}")
