// Every comparison ./bench judges, with its goal: the one table the report,
// its JSON form and docs/benchmarks.md follow. Times are wall-clock, as the
// figures in docs/benchmarks.md always were: the render and boot frames wait
// for llvmpipe's threads and the save write for the disk, which the calling
// thread's CPU time would not see, and the rest are single-threaded loops
// where both clocks agree.
#include "bench/report/comparison.h"

namespace korvo::bench {
namespace {

Comparison AtMost(std::string label, std::string ours, std::string baseline, double factor) {
  return {std::move(label), std::move(ours), std::move(baseline), {GoalKind::AtMost, factor}, {}, {}, {}};
}

Comparison Information(std::string label, std::string ours, std::string baseline) {
  return {std::move(label), std::move(ours), std::move(baseline), {}, {}, {}, {}};
}

}  // namespace

const std::vector<Comparison>& BenchComparisons() {
  // SaveFormat: Binary = 0, JSON = 1 (the benchmarks' argument).
  static const std::vector<Comparison> table = {
      AtMost("frame vs plain loop", "BM_Frame_Korvo/10000", "BM_Frame_Baseline/10000", 1.5),
      Information("frame vs component-sized loop", "BM_Frame_Korvo/10000",
                  "BM_Frame_BaselineComponentSized/10000"),
      Information("instantiate 1000 vs 100 nodes", "BM_Instantiate/1000", "BM_Instantiate/100"),
      AtMost("tweens vs tweeny", "BM_Tweens_Korvo/10000", "BM_Tweens_Tweeny/10000", 1.0),
      Information("tweens vs plain easing loop", "BM_Tweens_Korvo/10000", "BM_Tweens_PlainLoop/10000"),
      AtMost("routines vs std::function", "BM_Routines_Korvo/10000", "BM_Routines_Baseline/10000", 3.0),
      Information("routines vs heap steps", "BM_Routines_Korvo/10000", "BM_Routines_HeapSteps/10000"),
      AtMost("event send vs plain loop", "BM_EventSend_Korvo/5", "BM_EventSend_Baseline/5", 1.5),
      Information("event send vs checked loop", "BM_EventSend_Korvo/5", "BM_EventSend_BaselineChecked/5"),
      {"event send vs signals2",
       "BM_EventSend_Korvo/5",
       "BM_EventSend_Signals2/5",
       {GoalKind::FasterBy, 5.0},
       {},
       {},
       {}},
      AtMost("save write JSON vs nlohmann", "BM_SaveWrite_Korvo/1", "BM_SaveWrite_Baseline/1", 1.5),
      AtMost("save serialise JSON vs dump", "BM_SaveSerialize_Korvo/1", "BM_SaveSerialize_Baseline/1", 1.5),
      Information("save serialise binary vs CBOR", "BM_SaveSerialize_Korvo/0", "BM_SaveSerialize_Baseline/0"),
      Information("save write binary vs CBOR", "BM_SaveWrite_Korvo/0", "BM_SaveWrite_Baseline/0"),
      {"save size binary vs JSON",
       "BM_SaveWrite_Korvo/0",
       "BM_SaveWrite_Korvo/1",
       {GoalKind::AtMost, 0.6},
       Measure::Counter,
       "file_bytes",
       "B"},
      AtMost("render frame vs bare GL", "BM_RenderFrame_Korvo/150", "BM_RenderFrame_Baseline/150", 1.3),
      // Quality levels 0..2: Low (what a software rasteriser such as this machine's gets), Medium, High.
      AtMost("heap frame Low vs bare GL", "BM_HeapRender_Korvo/0", "BM_HeapRender_Baseline", 1.5),
      Information("heap frame Medium vs bare GL", "BM_HeapRender_Korvo/1", "BM_HeapRender_Baseline"),
      Information("heap frame High vs bare GL", "BM_HeapRender_Korvo/2", "BM_HeapRender_Baseline"),
      AtMost("UI raycast vs linear test", "BM_UIRaycast_Korvo/250", "BM_UIRaycast_Baseline/250", 2.0),
      AtMost("physics frame vs Bullet", "BM_PhysicsFrame_Korvo/150", "BM_PhysicsFrame_Bullet/150", 1.2),
      AtMost("raycast vs Bullet", "BM_Raycast_Korvo/150", "BM_Raycast_Bullet/150", 1.3),
      AtMost("play frame vs Bullet step", "BM_PlayFrame_Korvo/150", "BM_PlayFrame_BulletStep/150/manual_time",
             1.3),
      AtMost("play frame vs primitive heap", "BM_PlayFrame_Korvo/150", "BM_PlayFrame_PrimitiveHeap/150", 2.0),
      Information("play frame vs primitive pile", "BM_PlayFrame_Korvo/150", "BM_PlayFrame_PrimitivePile/150"),
      Information("item pile vs primitive pile", "BM_PlayFrame_ItemPile/150",
                  "BM_PlayFrame_PrimitivePile/150"),
      {"allocations per play frame",
       "BM_PlayFrame_Korvo/150",
       "",
       {GoalKind::ValueAtMost, 0.0},
       Measure::Counter,
       "allocations_per_frame",
       ""},
      AtMost("audio mix vs plain sum", "BM_AudioMix_Korvo/16", "BM_AudioMix_Baseline/16", 1.5),
      AtMost("boot Korvo vs engine + content", "BM_Boot_Korvo", "BM_Boot_EngineWithContent", 3.0),
      Information("boot Korvo vs bare engine", "BM_Boot_Korvo", "BM_Boot_Engine"),
  };
  return table;
}

}  // namespace korvo::bench
