/*
 * Holds the two texts a dataset page embeds as they stand, rules for its look and a small script
 * for its controls. They meet the markup only through class names, element ids and the
 * data-disagreements attribute, so a name changed here must change where the markup is made too.
 * That attribute drives both texts: the style colours a concept's edge by it and the script hides
 * concepts by it.
 */
#include "tools/cldf/dataset_page_assets.h"

namespace varlune {

// A concept gets the amber edge when data-disagreements is present and is not the text "0";
// without the attribute the edge stays grey. tabular-nums gives all digits one width, so the
// pairs' figures line up down a column.
const char* const datasetPageStyleSheet = R"css(
body { font-family: system-ui, sans-serif; margin: 1.5em auto; max-width: 80em; color: #222; padding: 0 1em; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; border-bottom: 1px solid #ccc; margin-top: 1.6em; }
table.summary th { text-align: left; padding-right: 1em; font-weight: 600; }
.note { color: #555; font-size: 0.9em; }
svg text { font-size: 11px; fill: #333; }
svg.tree .branches line, svg.tree .scale line { stroke: #333; stroke-width: 1.2; }
svg.tree text.leaf { font-size: 12px; }
svg.tree text.support { font-size: 9px; fill: #b45309; text-anchor: middle; }
svg.tree text.support { font-size: 9px; fill: #b45309; text-anchor: end; }
svg.heatmap text.row-label { text-anchor: end; }
svg.heatmap rect.cell:hover { stroke: #000; stroke-width: 1.5; }
table.languages, table.pairs { border-collapse: collapse; margin: 0.5em 0; }
table.languages th, table.languages td, table.pairs th, table.pairs td { padding: 0.15em 0.6em; border-bottom: 1px solid #e5e5e5; text-align: left; }
table.pairs td { font-variant-numeric: tabular-nums; }
details.concept { margin: 0.3em 0; border-left: 3px solid #ddd; padding-left: 0.6em; }
details.concept[data-disagreements]:not([data-disagreements="0"]) { border-left-color: #f59e0b; }
details.concept summary { cursor: pointer; }
.counts { color: #555; font-size: 0.9em; }
.disagree-count { color: #b45309; font-size: 0.9em; }
table.set { border-collapse: collapse; font-family: ui-monospace, monospace; margin: 0.4em 0 0.6em; }
table.set th { text-align: left; font-family: system-ui, sans-serif; font-weight: 500; padding-right: 0.8em; }
table.set td { padding: 0 0.3em; text-align: center; min-width: 0.9em; }
table.set td.expert { color: #555; font-family: system-ui, sans-serif; font-size: 0.85em; padding-right: 0.8em; text-align: left; }
table.set td.g { color: #aaa; }
table.set tr.disagree th, table.set tr.disagree td.expert { color: #b45309; font-weight: 600; }
.filters { font-size: 0.9em; }
)css";

// Runs as soon as the browser reaches it, so the concepts and the controls must stand before it in
// the page. The filter compares text: "0" is hidden, "3" stays, and so does a concept without the
// attribute. Opening or closing all passes over hidden concepts, which keep their state. The hash
// is read once, at load.
const char* const datasetPageScript = R"js(
(function () {
  'use strict';
  var concepts = document.querySelectorAll('details.concept');
  var only = document.getElementById('only-disagreeing');
  function setAll(open) {
    for (var i = 0; i < concepts.length; ++i) if (!concepts[i].hidden) concepts[i].open = open;
  }
  function filter() {
    for (var i = 0; i < concepts.length; ++i)
      concepts[i].hidden = only.checked && concepts[i].getAttribute('data-disagreements') === '0';
  }
  only.addEventListener('change', filter);
  // The address "page.html#disagreeing" opens the page filtered.
  if (window.location.hash === '#disagreeing') {
    only.checked = true;
    filter();
  }
  document.getElementById('open-all').addEventListener('click', function () { setAll(true); });
  document.getElementById('close-all').addEventListener('click', function () { setAll(false); });
})();
)js";

}  // namespace varlune
