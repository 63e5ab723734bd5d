#pragma once

class QAbstractScrollArea;

// A pane's scroll bars as the panes want them:
//  - drawn on a background of their own, so that a change of the pane's frame, as Qt
//    repaints a widget that gains or loses the focus, does not repaint them: the text
//    pane's, 590 pixels high, took 0.6 ms of a click on "Build List" to paint again,
//    unchanged. Qt leaves out of a repaint of the widget the children it knows to be opaque;
//  - drawn in bands (BandedScrollBarStyle), for a repaint's sake.
namespace PaneScrollBars {

void apply(QAbstractScrollArea &area);

} // namespace PaneScrollBars
