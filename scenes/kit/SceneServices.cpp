/*
 * Builds the camera and sound objects in code, with pointers to members telling SoundService which
 * SoundManager field each source or clip fills.
 */
#include "scenes/kit/SceneServices.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"

namespace scenes::kit {

using namespace engine;

Camera* MainCamera(Color background, float z) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, z};
    cam->orthographicSize = 6.4f;
    cam->backgroundColor = background;
    return cam;
}

game::SoundManager* SoundService(std::initializer_list<SoundSource> sources, std::initializer_list<SoundClip> clips) {
    GameObject* go = GameObject::Create("SoundManager");
    auto* sound = go->AddComponent<game::SoundManager>();
    for (const SoundSource& s : sources) {
        auto* source = GameObject::Create(s.name, go->transform())->AddComponent<AudioSource>();
        source->volume = s.volume;
        // The field is chosen by the caller's list, so one loop serves them all; a field listed
        // twice keeps the later source, though both child objects are made.
        sound->*s.field = Ref<AudioSource>(source);
    }
    for (const SoundClip& c : clips) sound->*c.field = AudioClip::Load(c.clip);
    return sound;
}

}  // namespace scenes::kit
