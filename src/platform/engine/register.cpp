/*
 * Fills a ComponentRegistry with the built-in components, pairing the strings that scene files use
 * with C++ types and members. Each Register call opens one type, and the Field and Method calls
 * chained to it add names to that type. Button, Toggle and Slider first pass through a local
 * helper that adds the fields they share. The strings are the contract with scene files: a C++
 * member can be renamed freely, but changing its string here breaks scenes that use the old one.
 */
#include "platform/engine/register.hpp"

#include "platform/anim/animator.hpp"
#include "platform/anim/flip_book.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/anim/tween.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_anchors.hpp"
#include "platform/ui/scroll.hpp"
#include "platform/view/screen_effect.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

// A new component member needs its own Field line here before a scene can set it by name. Names
// have to be distinct within one type but may recur across types, as "loop" and "Play" do.
void RegisterEngineComponents(ComponentRegistry& r) {
  // The first string is what a scene object gives as "type" in its components list; the Field
  // strings are the keys inside that component's "fields".
  r.Register<Camera>("Camera")
      .Field("viewport", &Camera::viewport)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("sortByDepth", &Camera::sortByDepth);
  // "sortingOrder" is registered separately for Canvas, ScreenEffect, Image, Text and
  // ParticleSystem, so renaming it for scenes means changing five lines.
  r.Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldSpace", &Canvas::worldSpace)
      .Field("camera", &Canvas::camera);
  // There is nothing to set, so a scene names the type alone and leaves out "fields".
  r.Register<RectClip>("RectClip");
  // These act on the whole subtree: an image with alpha 0.8 under a group with alpha 0.5 is drawn
  // at 0.4. "interactable" and "blocksRaycasts" are separate switches; the first refuses clicks,
  // while turning the second off lets them pass to what lies beneath.
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("glow", &CanvasGroup::glow);
  r.Register<ScreenEffect>("ScreenEffect")
      .Field("kind", &ScreenEffect::kind)
      .Field("color", &ScreenEffect::color)
      .Field("amount", &ScreenEffect::amount)
      .Field("sortingOrder", &ScreenEffect::sortingOrder);

  // The object's own size is not one of these fields. Scene files write it as "size" beside
  // "components", not inside a component.
  r.Register<RectAnchors>("RectAnchors")
      .Field("anchorMin", &RectAnchors::anchorMin)
      .Field("anchorMax", &RectAnchors::anchorMax)
      .Field("pivot", &RectAnchors::pivot)
      .Field("anchoredPosition", &RectAnchors::anchoredPosition)
      .Field("sizeDelta", &RectAnchors::sizeDelta);
  // A scene gives "material" as the name of an entry in its "materials" block. Images that use the
  // same name share one material object, and an unknown name is reported as a load problem.
  r.Register<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sortingOrder", &Image::sortingOrder)
      .Field("sprite", &Image::sprite)
      .Field("material", &Image::material)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("borderScale", &Image::borderScale);
  // Text takes "sprites" where Image takes "sprite"; the two keys are not interchangeable.
  // "color", "raycastTarget", "sortingOrder" and "material" are spelled as for Image, but they are
  // listed again because each type needs its own entries.
  r.Register<Text>("Text")
      .Field("color", &Text::color)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("sortingOrder", &Text::sortingOrder)
      .Field("material", &Text::material)
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("verticalAlignment", &Text::verticalAlignment)
      .Field("wrap", &Text::wrap)
      .Field("richText", &Text::richText)
      .Field("sprites", &Text::sprites)
      .Field("font", &Text::font)
      .Field("letterSpacing", &Text::letterSpacing)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Field("shadowColor", &Text::shadowColor)
      .Field("gradient", &Text::gradient)
      .Field("gradientBottom", &Text::gradientBottom)
      .Field("glow", &Text::glow)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("minFontSize", &Text::minFontSize);

  // Adds the five fields that Button, Toggle and Slider have in common. The builder is taken by
  // value so that decltype names a plain class and its nested Type can be read. A type passed in
  // must have all five members, or the call does not compile.
  const auto selectable = [](auto builder) {
    using T = typename decltype(builder)::Type;
    builder.Field("interactable", &T::interactable)
        .Field("targetGraphic", &T::targetGraphic)
        .Field("normalColor", &T::normalColor)
        .Field("pressedColor", &T::pressedColor)
        .Field("disabledColor", &T::disabledColor);
    // Handing the builder back lets the caller go on chaining fields that belong to the one type.
    return builder;
  };
  // An event such as onClick is registered as a field because it is a data member that holds
  // listeners, while Press is a function and goes through Method.
  selectable(r.Register<Button>("Button")).Field("onClick", &Button::onClick).Method("Press", &Button::Press);
  // "graphic" is Toggle's own field and is distinct from the "targetGraphic" the helper adds. A
  // Field is a pointer to a data member, so writing "isOn" through it does not by itself run
  // SetIsOn.
  selectable(r.Register<Toggle>("Toggle"))
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
  // ToggleGroup does not go through the helper, so it has no colours and no "interactable" of its
  // own.
  r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // As with Toggle, "value" reaches the bare member and "SetValue" the function.
  selectable(r.Register<Slider>("Slider"))
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
  // The drag events are fields too, in the same way as onClick.
  r.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("onBeginDrag", &ScrollRect::onBeginDrag)
      .Field("onEndDrag", &ScrollRect::onEndDrag);
  // Padding can be set for the left and top sides; no names are registered for right or bottom.
  r.Register<GridLayout>("GridLayout")
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("constraintCount", &GridLayout::constraintCount)
      .Field("paddingLeft", &GridLayout::paddingLeft)
      .Field("paddingTop", &GridLayout::paddingTop)
      .Field("fitContent", &GridLayout::fitContent);

  // "Play" and "CrossFade" are bound to PlayPath and CrossFadePath, while the other method names
  // match their functions. Look for both spellings when changing either function.
  r.Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("useUnscaledTime", &Animator::useUnscaledTime)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("SetBool", &Animator::SetBool)
      .Method("SetInteger", &Animator::SetInteger)
      .Method("SetFloat", &Animator::SetFloat)
      .Method("Play", &Animator::PlayPath)
      .Method("CrossFade", &Animator::CrossFadePath);
  // "Play" and "Stop" are bound to PlayWithChildren and StopWithChildren, so calls by name reach
  // those functions. "flipBook" is a field of the particle system and has nothing to do with
  // registering the SpriteFlipBook component below.
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shape", &ParticleSystem::shape)
      .Field("boxSize", &ParticleSystem::boxSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("angularVelocity", &ParticleSystem::angularVelocity)
      .Field("randomColor", &ParticleSystem::randomColor)
      .Field("startColor2", &ParticleSystem::startColor2)
      .Field("drag", &ParticleSystem::drag)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("alphaOverLifetime", &ParticleSystem::alphaOverLifetime)
      .Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime)
      .Field("speedOverLifetime", &ParticleSystem::speedOverLifetime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("blend", &ParticleSystem::blend)
      .Field("flipBook", &ParticleSystem::flipBook)
      .Field("flipBookFps", &ParticleSystem::flipBookFps)
      .Field("randomStartFrame", &ParticleSystem::randomStartFrame)
      .Field("subEmitters", &ParticleSystem::subEmitters)
      .Field("texture", &ParticleSystem::texture)
      .Field("material", &ParticleSystem::material)
      .Field("seed", &ParticleSystem::seed)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Method("Play", &ParticleSystem::PlayWithChildren)
      .Method("Stop", &ParticleSystem::StopWithChildren);
  // Similar settings have different keys elsewhere: "framesPerSecond" here is "flipBookFps" on
  // ParticleSystem, and "ignoreTimeScale" stands beside Animator's "useUnscaledTime".
  r.Register<SpriteFlipBook>("SpriteFlipBook")
      .Field("frames", &SpriteFlipBook::frames)
      .Field("framesPerSecond", &SpriteFlipBook::framesPerSecond)
      .Field("loop", &SpriteFlipBook::loop)
      .Field("playOnAwake", &SpriteFlipBook::playOnAwake)
      .Field("ignoreTimeScale", &SpriteFlipBook::ignoreTimeScale)
      .Method("Play", &SpriteFlipBook::Play)
      .Method("Stop", &SpriteFlipBook::Stop);

  // "Play" and "PlayClip" are bound to two separate functions. The method names here match the C++
  // ones, unlike those of Animator and ParticleSystem.
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("group", &AudioSource::group)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayClip", &AudioSource::PlayClip);
}

}  // namespace tomira::platform
