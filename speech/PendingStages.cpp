// The pipeline stages that the engine does not have yet. Each one does nothing, so that an
// utterance runs through the whole pipeline and plays what the stages present produce;
// a stage's own source replaces its entry here when it is built.

#include "speech/PipelineStages.h"

void EngineReset(SynthContext&) {}
void PipelineReset(SynthContext&) {}
void ResetFrameTemplate(SynthContext&) {}
void RunProsody(SynthContext&) {}
void RunSynthesisDriver(SynthContext&) {}
