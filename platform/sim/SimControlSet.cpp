// Placeholder until the simulated controls land.
namespace orvane {}
