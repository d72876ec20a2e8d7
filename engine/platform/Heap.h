#pragma once
// How the C heap gives memory back to the system.

namespace engine {

// Blocks of a megabyte and more (painted pixels, a frame's vertices, the GL driver's textures
// and scenes) are mapped each for itself and unmapped when freed, and the heap gives back its
// free top once that passes 4 MB. Called first thing in main, before any thread starts; false
// where the C library has no such settings.
bool GiveFreedMemoryBack();

}  // namespace engine
