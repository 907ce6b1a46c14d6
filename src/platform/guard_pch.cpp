// The one translation unit of the target that builds the guard header's
// precompiled form, which every logic library reuses (see CMakeLists.txt).
// It holds no code.
