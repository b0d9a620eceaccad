# Every layer's target sees the source tree through a folder of its own that holds only the
# layers it may include (its own and those below it), so an include that points the wrong way
# does not compile. Includes name their layer from the top of src/: "toolkit/Form.h".
function(peekstrip_layers target)
  set(view ${PROJECT_BINARY_DIR}/layers/${target})
  foreach(layer IN LISTS ARGN)
    get_filename_component(parent ${view}/${layer} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${view}/${layer})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${view}/${layer} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
endfunction()

# Tests and benchmarks reach into every layer (from the top of src/), and into each other's
# folders from the top of their own tree ("desktop/DesktopSession.h").
macro(peekstrip_whole_tree own_tree)
  include_directories(${PROJECT_SOURCE_DIR}/src ${own_tree} ${PROJECT_BINARY_DIR}/generated)
endmacro()
