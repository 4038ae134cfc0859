#pragma once

namespace Torvane::Baker {

class Interpreter;

/// `clip`, and the statements that pose a sketch's nodes inside one. The clips go to Sketch::clips.
void AddClipCommands(Interpreter& interpreter);

}  // namespace Torvane::Baker
