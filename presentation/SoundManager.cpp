/*
 * Keeps static references to the newest manager's object and its music child, so that the static
 * play and stop calls need no instance. Effects are looked up by child name on each call, while
 * the music child is found once, at creation.
 */
#include "presentation/SoundManager.h"

#include "engine/Describe.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SoundSource.h"

namespace hk {

engine::Ref<engine::Object> SoundManager::obj;
engine::Ref<engine::Object> SoundManager::bgm;

void SoundManager::describe(engine::ClassInfo<SoundManager>& c) { c.resetsStatics(&SoundManager::resetStatics); }
HK_COMPONENT(SoundManager);

void SoundManager::resetStatics() {
    obj.reset();
    bgm.reset();
}

void SoundManager::created() {
    obj = object().ref();
    // Without a child "BGM" the reference is emptied, dropping an earlier manager's music, and the
    // music calls then do nothing.
    engine::Object* music = object().child("BGM");
    bgm = music ? music->ref() : engine::Ref<engine::Object>();
}

// Returns null, after logging, when there is no manager, no child of that name or no sound source
// on it; callers must check.
engine::SoundSource* SoundManager::effect(const std::string& name) {
    engine::Object* o = obj.get() ? obj->child(name) : nullptr;
    engine::SoundSource* s = o ? o->get<engine::SoundSource>() : nullptr;
    // A missing effect is a scene data fault; the game plays on without it.
    if (!s) engine::Log::error("Sound effect \"" + name + "\" does not exist in this scene.");
    return s;
}

void SoundManager::PlaySound(const std::string& mySound) {
    if (auto* s = effect(mySound)) s->play();
}

void SoundManager::PlaySound(const engine::Ref<engine::SoundSource>& s) {
    if (auto* src = s.get()) src->play();
}

void SoundManager::StopSound(const std::string& mySound) {
    if (auto* s = effect(mySound)) s->stop();
}

void SoundManager::PlayBGM() {
    auto* s = bgm.get() ? bgm->get<engine::SoundSource>() : nullptr;
    // Music that is already playing is left to run on, so repeated calls do not start it over.
    if (s && !s->isPlaying()) s->play();
}

void SoundManager::StopBGM() {
    if (auto* s = bgm.get() ? bgm->get<engine::SoundSource>() : nullptr) s->stop();
}

}  // namespace hk
