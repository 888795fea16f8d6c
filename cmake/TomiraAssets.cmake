# Asset build steps: sources under assets/ become the files the game loads,
# under ${TOMIRA_ASSET_ROOT}/<bundle folder>/. Every step is a small command
# of its own, so Ninja runs them side by side; nothing made here is kept in git.
find_program(TOMIRA_RSVG rsvg-convert REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(TOMIRA_ASSET_ROOT ${CMAKE_BINARY_DIR}/assets CACHE INTERNAL "Baked bundle folders")
set(TOMIRA_ASSET_REVIEW ${CMAKE_BINARY_DIR}/asset_review CACHE INTERNAL "Contact sheet and loudness table")
set(tomira_main_bundle ${TOMIRA_ASSET_ROOT}/abscenegamemain)
set(tomira_art_work ${CMAKE_BINARY_DIR}/art_work)
set(tomira_art_src ${PROJECT_SOURCE_DIR}/assets/art)
set(TOMIRA_FONT_DIR /usr/share/fonts/opentype)
set(tomira_draw_deps ${tomira_art_src}/draw/svgkit.py tomira-art)
set(tomira_asset_outputs)
# Pictures are made as loose frames here, then packed into the bundle's atlases.
set(tomira_frames ${tomira_art_work}/frames)

# tomira_render_svgs(<svg folder> <png folder> <names...>): one rsvg step per
# picture, at twice the design size.
function(tomira_render_svgs svg_dir png_dir)
  foreach(name ${ARGN})
    add_custom_command(OUTPUT ${png_dir}/${name}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${TOMIRA_RSVG} -z 2 -o ${png_dir}/${name}.png ${svg_dir}/${name}.svg
      DEPENDS ${svg_dir}/${name}.svg
      COMMENT "Rendering ${name}.svg" VERBATIM)
  endforeach()
endfunction()

# Reel symbols: SVG, renders, then the flip-books of every kind.
set(sym_names bar1 bar2 bar3 red7 blue7 wild bonus bonus_red blank)
set(sym_svg ${tomira_art_work}/svg/symbols)
set(sym_png ${tomira_art_work}/png/symbols)
set(sym_table ${tomira_art_src}/symbols/flipbooks.tsv)
set(sym_svgs ${sym_names})
list(TRANSFORM sym_svgs PREPEND ${sym_svg}/)
list(TRANSFORM sym_svgs APPEND .svg)
add_custom_command(OUTPUT ${sym_svgs}
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/symbols.py $<TARGET_FILE:tomira-art> ${sym_svg}
          ${TOMIRA_FONT_DIR}/bebas-neue
  DEPENDS ${tomira_art_src}/draw/symbols.py ${tomira_draw_deps}
  COMMENT "Drawing the reel symbols" VERBATIM)
tomira_render_svgs(${sym_svg} ${sym_png} ${sym_names})
foreach(name ${sym_names})
  set(stamp ${tomira_art_work}/stamps/flipbooks_${name})
  add_custom_command(OUTPUT ${stamp}
    COMMAND $<TARGET_FILE:tomira-art> flipbooks ${sym_table} ${name} ${sym_png} ${tomira_frames}/symbols/AnimationTextures
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sym_png}/${name}.png ${sym_png}/blank.png ${sym_table} tomira-art
    COMMENT "Making the flip-books of ${name}" VERBATIM)
  list(APPEND sym_stamps ${stamp})
endforeach()

# tomira_pack_atlas(<name> <input folder> <deps...>): packs every picture of
# the folder into <bundle>/atlases/<name>/ (frame names keep the folder's
# relative paths, so "AnimationTextures/zu_bar1/..." stays that name).
function(tomira_pack_atlas name input)
  set(out ${tomira_main_bundle}/atlases/${name})
  add_custom_command(OUTPUT ${out}/atlas.json
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND $<TARGET_FILE:tomira-pack> ${input} ${out} --page-size 2048 --padding 2
    DEPENDS ${ARGN} tomira-pack
    COMMENT "Packing the ${name} atlas" VERBATIM)
  set(tomira_asset_outputs ${tomira_asset_outputs} ${out}/atlas.json PARENT_SCOPE)
endfunction()
tomira_pack_atlas(symbols ${tomira_frames}/symbols ${sym_stamps})

# The slot screen's pictures: one drawing step, one render step (four rsvg at
# a time), then the UI atlas; full-screen pictures stay files.
set(scr_svg ${tomira_art_work}/svg/screen)
set(scr_stamp ${tomira_art_work}/stamps/screen_render)
add_custom_command(OUTPUT ${scr_svg}/list.txt
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/screen.py $<TARGET_FILE:tomira-art> ${scr_svg}
          ${TOMIRA_FONT_DIR} ${PROJECT_SOURCE_DIR}/src/outcome/machine.hpp
  DEPENDS ${tomira_art_src}/draw/screen.py ${PROJECT_SOURCE_DIR}/src/outcome/machine.hpp ${tomira_draw_deps}
  COMMENT "Drawing the slot screen's pictures" VERBATIM)
add_custom_command(OUTPUT ${scr_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${tomira_frames}/screen
  COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${TOMIRA_RSVG} sh ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
          ${scr_svg}/list.txt ${scr_svg} ${tomira_frames}/screen ${tomira_main_bundle}
  COMMAND ${CMAKE_COMMAND} -E touch ${scr_stamp}
  DEPENDS ${scr_svg}/list.txt ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
  COMMENT "Rendering the slot screen's pictures" VERBATIM)
tomira_pack_atlas(ui ${tomira_frames}/screen ${scr_stamp})

# The free-spin screens' pictures: their own drawing step and atlas.
set(fs_svg ${tomira_art_work}/svg/freespin)
set(fs_stamp ${tomira_art_work}/stamps/freespin_render)
add_custom_command(OUTPUT ${fs_svg}/list.txt
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/freespin.py $<TARGET_FILE:tomira-art> ${fs_svg} ${TOMIRA_FONT_DIR}
  DEPENDS ${tomira_art_src}/draw/freespin.py ${tomira_art_src}/draw/screen.py ${tomira_draw_deps}
  COMMENT "Drawing the free-spin screens' pictures" VERBATIM)
add_custom_command(OUTPUT ${fs_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${tomira_frames}/freespin
  COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${TOMIRA_RSVG} sh ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
          ${fs_svg}/list.txt ${fs_svg} ${tomira_frames}/freespin ${tomira_main_bundle}
  COMMAND ${CMAKE_COMMAND} -E touch ${fs_stamp}
  DEPENDS ${fs_svg}/list.txt ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
  COMMENT "Rendering the free-spin screens' pictures" VERBATIM)
tomira_pack_atlas(freespin ${tomira_frames}/freespin ${fs_stamp})

# The pays screen's pages in both languages, with the machine's own figures.
set(pages_stamp ${tomira_art_work}/stamps/pages_render)
add_custom_command(OUTPUT ${tomira_art_work}/svg/pages/pages_list.txt
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/pages.py $<TARGET_FILE:tomira-art> ${tomira_art_work}/svg/pages
          ${TOMIRA_FONT_DIR} ${PROJECT_SOURCE_DIR}/src/outcome/machine.hpp ${sym_svg}
  DEPENDS ${tomira_art_src}/draw/pages.py ${tomira_art_src}/draw/screen.py ${PROJECT_SOURCE_DIR}/src/outcome/machine.hpp
          ${sym_svgs} ${tomira_draw_deps}
  COMMENT "Drawing the pays pages" VERBATIM)
add_custom_command(OUTPUT ${pages_stamp}
  COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${TOMIRA_RSVG} sh ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
          ${tomira_art_work}/svg/pages/pages_list.txt ${tomira_art_work}/svg/pages ${tomira_frames}/pages ${tomira_main_bundle}
  COMMAND ${CMAKE_COMMAND} -E touch ${pages_stamp}
  DEPENDS ${tomira_art_work}/svg/pages/pages_list.txt ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
  COMMENT "Rendering the pays pages" VERBATIM)
list(APPEND tomira_asset_outputs ${pages_stamp})

# The notices' pictures (the heroine's rig, the shrine frame's parts, the
# cut-ins, the lions, the blackout) into their own atlas, and their animator
# controllers into the bundle's anim/notices/.
set(ntc_svg ${tomira_art_work}/svg/notices)
set(ntc_stamp ${tomira_art_work}/stamps/notices_render)
add_custom_command(OUTPUT ${ntc_svg}/list.txt
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/notices.py $<TARGET_FILE:tomira-art> ${ntc_svg} ${TOMIRA_FONT_DIR}
  DEPENDS ${tomira_art_src}/draw/notices.py ${tomira_draw_deps}
  COMMENT "Drawing the notices' pictures" VERBATIM)
add_custom_command(OUTPUT ${ntc_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${tomira_frames}/notices
  COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${TOMIRA_RSVG} sh ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
          ${ntc_svg}/list.txt ${ntc_svg} ${tomira_frames}/notices ${tomira_main_bundle}
  COMMAND ${CMAKE_COMMAND} -E touch ${ntc_stamp}
  DEPENDS ${ntc_svg}/list.txt ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
  COMMENT "Rendering the notices' pictures" VERBATIM)
tomira_pack_atlas(notices ${tomira_frames}/notices ${ntc_stamp})
set(ntc_anim_stamp ${tomira_art_work}/stamps/notice_anims)
add_custom_command(OUTPUT ${ntc_anim_stamp}
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/notice_anims.py ${tomira_main_bundle}/anim/notices
  COMMAND ${CMAKE_COMMAND} -E touch ${ntc_anim_stamp}
  DEPENDS ${tomira_art_src}/draw/notice_anims.py
  COMMENT "Writing the notices' animations" VERBATIM)
list(APPEND tomira_asset_outputs ${ntc_anim_stamp})

# The shooting stall's pictures, packed into their own atlas.
set(shateki_svg ${tomira_art_work}/svg/shateki)
set(shateki_stamp ${tomira_art_work}/stamps/shateki_render)
add_custom_command(OUTPUT ${shateki_svg}/list.txt
  COMMAND ${Python3_EXECUTABLE} -B ${tomira_art_src}/draw/shateki.py $<TARGET_FILE:tomira-art> ${shateki_svg} ${TOMIRA_FONT_DIR}
  DEPENDS ${tomira_art_src}/draw/shateki.py ${tomira_draw_deps}
  COMMENT "Drawing the shooting stall" VERBATIM)
add_custom_command(OUTPUT ${shateki_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${tomira_frames}/shateki
  COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${TOMIRA_RSVG} sh ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
          ${shateki_svg}/list.txt ${shateki_svg} ${tomira_frames}/shateki ${tomira_main_bundle}
  COMMAND ${CMAKE_COMMAND} -E touch ${shateki_stamp}
  DEPENDS ${shateki_svg}/list.txt ${CMAKE_CURRENT_SOURCE_DIR}/render_list.sh
  COMMENT "Rendering the shooting stall" VERBATIM)
tomira_pack_atlas(shateki ${tomira_frames}/shateki ${shateki_stamp})

# The contact sheet, for review.
set(sheet ${TOMIRA_ASSET_REVIEW}/contact_sheet.png)
add_custom_command(OUTPUT ${sheet}
  COMMAND $<TARGET_FILE:tomira-art> sheet ${tomira_frames} ${TOMIRA_FONT_DIR}/bebas-neue/BebasNeue-Regular.otf ${sheet}
  DEPENDS ${tomira_asset_outputs} tomira-art
  COMMENT "Drawing the contact sheet" VERBATIM)

add_custom_target(tomira_assets ALL DEPENDS ${tomira_asset_outputs} ${sheet})

# Sound effects and voice calls: synthesised in one step.
set(effects_stamp ${tomira_art_work}/stamps/effects)
add_custom_command(OUTPUT ${effects_stamp}
  COMMAND $<TARGET_FILE:tomira-art> effects ${tomira_main_bundle}/Sounds
  COMMAND ${CMAKE_COMMAND} -E touch ${effects_stamp}
  DEPENDS tomira-art
  COMMENT "Synthesising the sound effects" VERBATIM)
# Music: long bakes committed as Ogg (scripts/bake_music.sh), copied in.
file(GLOB music_loops ${PROJECT_SOURCE_DIR}/assets/sound/music/*.ogg)
set(music_outputs)
# The slot screen carries every loop; the title music also goes with the
# title, menu and options scenes, the collection music with its scenes.
set(music_bundles_BGM_TITLE abscenetitle abscenemainmenu absceneoption)
set(music_bundles_BGM_TOMIRA_COLLECTION_OPTION abscenetomiracollection absceneoption)
foreach(loop ${music_loops})
  get_filename_component(loop_name ${loop} NAME)
  get_filename_component(loop_stem ${loop} NAME_WE)
  foreach(bundle abscenegamemain ${music_bundles_${loop_stem}})
    set(dest ${TOMIRA_ASSET_ROOT}/${bundle}/Sounds/${loop_name})
    add_custom_command(OUTPUT ${dest} COMMAND ${CMAKE_COMMAND} -E copy ${loop} ${dest} DEPENDS ${loop} VERBATIM)
    list(APPEND music_outputs ${dest})
  endforeach()
endforeach()
# One paying spin mixed at the channel volumes, for listening.
find_program(TOMIRA_SOX sox)
set(spin_mix)
if(TOMIRA_SOX)
  set(spin_mix ${TOMIRA_ASSET_REVIEW}/spin_mix.wav)
  add_custom_command(OUTPUT ${spin_mix}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/review_mix.sh ${tomira_main_bundle}/Sounds ${spin_mix}
    DEPENDS ${effects_stamp} ${music_outputs} ${CMAKE_CURRENT_SOURCE_DIR}/review_mix.sh
    COMMENT "Mixing a spin for review" VERBATIM)
endif()
# The loudness table of every clip of the slot screen, music included.
set(level_table ${TOMIRA_ASSET_REVIEW}/loudness.tsv)
add_custom_command(OUTPUT ${level_table}
  COMMAND $<TARGET_FILE:tomira-art> levels ${tomira_main_bundle}/Sounds ${level_table}
  DEPENDS ${effects_stamp} ${music_outputs} tomira-art
  COMMENT "Measuring the clips" VERBATIM)
add_custom_target(tomira_sound_assets ALL DEPENDS ${effects_stamp} ${music_outputs} ${spin_mix} ${level_table})
add_dependencies(tomira_assets tomira_sound_assets)
