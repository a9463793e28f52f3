/*
 * Holds the style sheet and the script of the HTML report as two raw string literals, text the C++
 * compiler does not look into. Both literals share one set of class names and data attributes with
 * the page's markup: the script finds its table, pagers and buttons through them and writes them
 * into the rows it builds, and the style sheet colours the result. When the page loads, the script
 * parses the pair data, takes its starting view from the address and draws one page of rows. Later
 * clicks change a shared state object and draw again.
 */
#include "tools/report/html_page_assets.h"

namespace varlune {

// Several selectors match names that the script puts together at run time, so a search for the
// full name will not find them there. An expert judgement of "y" gives a cell the classes "experts
// j-y", and a verdict letter "r" is looked up as "v-related". In an alignment table "m" marks a
// matched letter and "g" a gap. Renaming one of these means changing the script too. A comment
// placed between the delimiters would become part of the page, and the text may not contain the
// closing delimiter itself.
const char* const reportStyleSheet = R"css(
body { font-family: system-ui, sans-serif; margin: 1.5em auto; max-width: 76em; color: #222; padding: 0 1em; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; border-bottom: 1px solid #ccc; margin-top: 1.6em; }
h3 { font-size: 1em; margin: 0.8em 0 0.4em; }
table.summary th { text-align: left; padding-right: 1em; font-weight: 600; }
.panels { display: flex; flex-wrap: wrap; gap: 2.5em; align-items: flex-start; }
.panels > div { flex: 0 1 auto; max-width: 44em; }
ol.strongest li { white-space: pre; font-family: ui-monospace, monospace; font-size: 0.95em; }
svg text { font-size: 11px; text-anchor: middle; fill: #333; }
svg .axis { font-size: 10px; fill: #555; }
svg text.left { text-anchor: start; } svg text.end { text-anchor: end; }
svg .frame { fill: none; stroke: #888; }
svg .chance { stroke: #bbb; stroke-dasharray: 4 3; }
svg.roc polyline { fill: none; stroke: #c2410c; stroke-width: 2; }
svg .bar { fill: #4c72b0; }
svg rect.cell:hover { stroke: #000; stroke-width: 1.5; }
.note { color: #555; font-size: 0.9em; }
.agreement { display: flex; gap: 2em; flex-wrap: wrap; }
.agreement figure { margin: 0; } .agreement figcaption { font-weight: 600; }
.v-related { color: #166534; } .v-unsure { color: #6b7280; } .v-not { color: #b91c1c; }
table.pairs { border-collapse: collapse; width: 100%; margin: 0.5em 0; }
table.pairs > thead th { text-align: left; border-bottom: 2px solid #999; padding: 0.3em 0.5em; }
table.pairs > tbody > tr > td { border-bottom: 1px solid #e5e5e5; padding: 0.25em 0.5em; vertical-align: middle; }
th.sortable { cursor: pointer; text-decoration: underline dotted; }
th.sorted-up::after { content: " \25B2"; } th.sorted-down::after { content: " \25BC"; }
table.al { border-collapse: collapse; font-family: ui-monospace, monospace; }
table.al td { padding: 0 0.25em; text-align: center; min-width: 0.8em; border: none; }
table.al td.m { background: #dcfce7; }
table.al td.g { color: #aaa; }
td.rel { white-space: nowrap; font-variant-numeric: tabular-nums; }
td.rel small { display: block; font-size: 0.8em; }
.pager { display: flex; gap: 0.5em; align-items: center; }
.views { display: flex; flex-wrap: wrap; gap: 0.5em; margin: 0.5em 0; }
.views button.chosen { font-weight: 600; outline: 2px solid #4c72b0; }
td.experts.j-y { color: #166534; } td.experts.j-n { color: #b91c1c; } td.experts.j-u { color: #6b7280; }
.pager button { padding: 0.2em 0.7em; }
)css";

// Each pair is an array read by position: 0 is its number, 1 and 2 the words with spaces between
// letters, 3 and 5 the relatedness in each pass, 4 and 6 the alignment patterns, 7 the two verdict
// letters, 8 and 9 concept and judgement, 10 onwards the model. In a pattern "m" takes a letter
// from both words, "a" from the first, anything else from the second: "mab" over "p a" and "b u"
// sets p on b, a on a gap, a gap on u. Equal sort keys fall back to the pair number. With 250
// pairs, page=9 in the address becomes page 3, pairs 201 to 250.
const char* const reportScript = R"js(
(function () {
  'use strict';
  var pairs = JSON.parse(document.getElementById('pair-data').textContent);
  var pageSize = 100;
  var state = { key: 'pair', descending: false, page: 0, show: 'all' };
  // A model beside the program's verdict adds its similarity, verdict, p and q.
  var column = { pair: 0, pass1: 3, pass2: 5, model: 10 };
  var experts = document.querySelector('table.pairs').getAttribute('data-experts') === '1';
  var judgementName = { y: 'cognate', n: 'not cognate', u: 'unknown' };
  var order = pairs.slice();
  var body = document.getElementById('pair-rows');
  var verdictClass = { r: 'v-related', u: 'v-unsure', n: 'v-not' };
  var verdictName = { r: 'related', n: 'not related' };
  var entities = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

  function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, function (c) { return entities[c]; });
  }
  function lettersOf(text) { return text === '' ? [] : text.split(' '); }
  function cell(cls, text) {
    return '<td' + (cls ? ' class="' + cls + '"' : '') + '>' + escapeHtml(text) + '</td>';
  }
  function alignmentHtml(first, second, pattern) {
    var a = lettersOf(first), b = lettersOf(second), i = 0, j = 0, top = '', bottom = '';
    for (var k = 0; k < pattern.length; k++) {
      var c = pattern.charAt(k);
      if (c === 'm') { top += cell('m', a[i++] || ''); bottom += cell('m', b[j++] || ''); }
      else if (c === 'a') { top += cell('', a[i++] || ''); bottom += cell('g', '-'); }
      else { top += cell('g', '-'); bottom += cell('', b[j++] || ''); }
    }
    return '<table class="al"><tr>' + top + '</tr><tr>' + bottom + '</tr></table>';
  }
  function verdictHtml(r, verdict) {
    var cell = '<td class="rel ' + verdictClass[verdict] + '" data-relatedness="' + r + '">' + r;
    if (verdict === 'u') return cell + '<small>unsure</small></td>';
    return cell + '<small>' + verdictName[verdict] + ', ' + Math.abs(r) + '% sure</small></td>';
  }
  function modelHtml(p) {
    if (p.length <= 10) return '';
    var text = verdictName[p[11]];
    if (p[12] !== null) text += ', p ' + p[12];
    if (p[13] !== null) text += ', q ' + p[13];
    return '<td class="rel model ' + verdictClass[p[11]] + '" data-similarity="' + p[10] + '">' +
      escapeHtml(String(p[10])) + '<small>' + escapeHtml(text) + '</small></td>';
  }
  function rowHtml(p) {
    return '<tr class="pair-row" data-pair="' + p[0] + '"><td>' + p[0] + '</td>' +
      (experts ? '<td class="concept">' + escapeHtml(p[8]) + '</td>' : '') + '<td>' +
      escapeHtml(p[1].split(' ').join('')) + ' / ' + escapeHtml(p[2].split(' ').join('')) +
      '</td><td class="alignment" data-pass="1">' + alignmentHtml(p[1], p[2], p[4]) + '</td>' +
      verdictHtml(p[3], p[7].charAt(0)) + '<td class="alignment" data-pass="2">' +
      alignmentHtml(p[1], p[2], p[6]) + '</td>' + verdictHtml(p[5], p[7].charAt(1)) +
      modelHtml(p) +
      (experts ? '<td class="experts j-' + p[9] + '" data-judgement="' + p[9] + '">' +
        judgementName[p[9]] + '</td>' : '') + '</tr>';
  }
  // A pass and the experts disagree: judged related and not cognate, or
  // cognate and not judged related; an unknown judgement never disagrees.
  function disagrees(p, pass) {
    if (p[9] === 'u') return false;
    return (p[7].charAt(pass - 1) === 'r') !== (p[9] === 'y');
  }
  function shown() {
    if (state.show === 'disagree1') return pairs.filter(function (p) { return disagrees(p, 1); });
    if (state.show === 'disagree2') return pairs.filter(function (p) { return disagrees(p, 2); });
    return pairs.slice();
  }
  function pageCount() { return Math.max(1, Math.ceil(order.length / pageSize)); }
  function drawPager(pager) {
    var first = state.page * pageSize;
    var last = Math.min(order.length, first + pageSize);
    pager.innerHTML = '<button data-go="first">First</button><button data-go="previous">' +
      'Previous</button><span>Page <input type="number" min="1" max="' + pageCount() +
      '" value="' + (state.page + 1) + '" aria-label="page"> of ' + pageCount() + ' (pairs ' +
      (order.length ? first + 1 : 0) + '\u2013' + last + ' of ' + order.length + ' in this order)' +
      '</span><button data-go="next">Next</button><button data-go="last">Last</button>';
  }
  function draw() {
    var rows = [];
    var end = Math.min(order.length, (state.page + 1) * pageSize);
    for (var i = state.page * pageSize; i < end; i++) rows.push(rowHtml(order[i]));
    body.innerHTML = rows.join('');
    document.querySelectorAll('.pager').forEach(drawPager);
    document.querySelectorAll('th.sortable').forEach(function (th) {
      th.classList.remove('sorted-up', 'sorted-down');
      if (th.getAttribute('data-sort') === state.key)
        th.classList.add(state.descending ? 'sorted-down' : 'sorted-up');
    });
    document.querySelectorAll('.views button').forEach(function (button) {
      button.classList.toggle('chosen', button.getAttribute('data-show') === state.show);
    });
    writeView();
  }
  function applyOrder(key, descending) {
    state.key = key;
    state.descending = descending;
    var c = column[key], sign = descending ? -1 : 1;
    order = shown();
    order.sort(function (x, y) { return (x[c] - y[c]) * sign || x[0] - y[0]; });
  }
  // The view lives in the address, so that a sorted page can be bookmarked,
  // reloaded or sent: #show=disagree2&sort=pass2&order=down&page=3.
  function writeView() {
    var view = '#show=' + state.show + '&sort=' + state.key + '&order=' +
      (state.descending ? 'down' : 'up') + '&page=' + (state.page + 1);
    try { history.replaceState(null, '', view); } catch (e) { /* a page without history */ }
  }
  function readView() {
    var view = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (part) {
      var equals = part.indexOf('=');
      if (equals > 0) view[part.slice(0, equals)] = part.slice(equals + 1);
    });
    if (experts && (view.show === 'disagree1' || view.show === 'disagree2')) state.show = view.show;
    applyOrder(column.hasOwnProperty(view.sort) ? view.sort : 'pair', view.order === 'down');
    var page = parseInt(view.page, 10);
    if (!isNaN(page)) state.page = Math.min(pageCount(), Math.max(1, page)) - 1;
  }
  function sortBy(key) {
    applyOrder(key, state.key === key ? !state.descending : key !== 'pair');
    state.page = 0;
    draw();
  }
  function go(where) {
    var last = pageCount() - 1;
    if (where === 'first') state.page = 0;
    else if (where === 'previous') state.page = Math.max(0, state.page - 1);
    else if (where === 'next') state.page = Math.min(last, state.page + 1);
    else if (where === 'last') state.page = last;
    draw();
  }
  document.querySelectorAll('th.sortable').forEach(function (th) {
    th.addEventListener('click', function () { sortBy(th.getAttribute('data-sort')); });
  });
  document.querySelectorAll('.views button').forEach(function (button) {
    button.addEventListener('click', function () {
      state.show = button.getAttribute('data-show');
      applyOrder(state.key, state.descending);
      state.page = 0;
      draw();
    });
  });
  document.querySelectorAll('.pager').forEach(function (pager) {
    pager.addEventListener('click', function (event) {
      var where = event.target.getAttribute && event.target.getAttribute('data-go');
      if (where) go(where);
    });
    pager.addEventListener('change', function (event) {
      var page = parseInt(event.target.value, 10);
      if (!isNaN(page)) { state.page = Math.min(pageCount(), Math.max(1, page)) - 1; draw(); }
    });
  });
  readView();
  draw();
})();
)js";

}  // namespace varlune
