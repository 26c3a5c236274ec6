# Fills the SDK folder beside the programs: the headers an outside module includes (kept under
# their paths in the source tree, as the modules built here include them), the template of a new
# module and the extension skeleton to link it with. Files already up to date are left alone.
# Called with -DSOURCE_DIR=... -DSDK_DIR=... -DSKELETON=...
foreach(folder engine platform data numerics extensions/skeleton)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    if(NOT header MATCHES "/tests/")
      get_filename_component(target_dir ${SDK_DIR}/Include/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${target_dir})
      file(COPY_FILE ${SOURCE_DIR}/${header} ${SDK_DIR}/Include/${header} ONLY_IF_DIFFERENT)
    endif()
  endforeach()
endforeach()
file(MAKE_DIRECTORY ${SDK_DIR}/Template ${SDK_DIR}/Lib ${SDK_DIR}/tmp ${SDK_DIR}/Ext)
file(COPY_FILE ${SOURCE_DIR}/ide/toolchain/sdk/Template/default.cpp ${SDK_DIR}/Template/default.cpp ONLY_IF_DIFFERENT)
file(COPY_FILE ${SKELETON} ${SDK_DIR}/Lib/libmovalt_ext_skeleton.a ONLY_IF_DIFFERENT)
