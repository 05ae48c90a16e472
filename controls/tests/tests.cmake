# The controls' tests run each control headless on the platform with injected pen and
# keys and the virtual clock; they draw with the pictures of the product's skin module.
qx_add_tests(controls_tests DEPENDS controls)
if(TARGET controls_tests)
  add_dependencies(controls_tests qx_skin_blue_l_8 imgdecmp)
endif()
