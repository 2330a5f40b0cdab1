# What `cmake --install` puts under the prefix: the program, the board engine where the program looks for it
# (lib/minigames beside its bin folder, whatever the system's own library folder is called), a menu entry and an
# icon. drive, the tools and the tests stay in the build folder.
install(TARGETS minigames RUNTIME DESTINATION bin)
install(TARGETS quorlib LIBRARY DESTINATION lib/minigames)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/minigames.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/minigames.png DESTINATION share/icons/hicolor/512x512/apps)
