#pragma once

#include "engine/base/ByteStream.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/scene/Component.h"

/// The engine's everyday names, so that game code need not qualify them.
namespace Torvane {

using namespace Engine::Math;

namespace Log = Engine::Log;
namespace Random = Engine::Random;
namespace Strings = Engine::Strings;
namespace Time = Engine::Time;

using Engine::Asset;
using Engine::ByteReader;
using Engine::Bytes;
using Engine::ByteView;
using Engine::ByteWriter;
using Engine::Color;
using Engine::Destroy;
using Engine::Event;
using Engine::Fields;
using Engine::GameObject;
using Engine::Instantiate;
using Engine::Json;
using Engine::LayerMask;
using Engine::NextFrame;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Template;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::WaitForEndOfFrame;
using Engine::WaitForPhysicsStep;
using Engine::WaitForRealSeconds;
using Engine::WaitForSeconds;
using Engine::WaitUntil;

}  // namespace Torvane
