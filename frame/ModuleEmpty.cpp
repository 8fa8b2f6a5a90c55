// Placeholder translation unit while no subsystem folder adds sources.
namespace vx_module_placeholder { int unused = 0; }
