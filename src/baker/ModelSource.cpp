/*
 * Runs a shape file into a sketch, lights the sketch, builds a model from it and writes that as
 * binary glTF.
 */
#include "baker/ModelSource.h"

#include "baker/GltfWriter.h"
#include "baker/shape/ClipCommands.h"
#include "baker/shape/Interpreter.h"
#include "baker/shape/LightBaker.h"
#include "baker/shape/ModelBuilder.h"

namespace Torvane::Baker {

Engine::Model DrawModel(BakeJob& job, const std::string& path) {
    Interpreter interpreter([&](const std::string& file) { return job.Read(file); });
    AddClipCommands(interpreter);
    Sketch sketch;
    interpreter.Draw(path, sketch);
    // BuildModel reads the sketch, so the light has to be in it by then.
    BakeLight(sketch, interpreter.materials);
    return BuildModel(sketch, interpreter.materials);
}

void BakeModel(BakeJob& job) { job.Write(job.Key(), ".glb", WriteGltf(DrawModel(job, job.Path()))); }

}  // namespace Torvane::Baker
