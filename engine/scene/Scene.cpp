#include "engine/scene/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
