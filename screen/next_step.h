#pragma once
// What a dialog, search or action asks of the list it returns to. Dialogs
// never call back into the list: they return one of these.

namespace lexorva {

struct NextStep {
  enum class Kind {
    RedrawPage,    // a dialog covered part of the page
    RedrawScreen,  // a child program used the whole screen
    PositionOn,    // a search found `entry`
    OpenResults,   // show the report of the search just made
    MainScreen     // leave the list
  };
  Kind kind = Kind::RedrawPage;
  int entry = 0;

  static NextStep RedrawPage() { return {Kind::RedrawPage}; }
  static NextStep RedrawScreen() { return {Kind::RedrawScreen}; }
  static NextStep PositionOn(int entry) { return {Kind::PositionOn, entry}; }
  static NextStep OpenResults() { return {Kind::OpenResults}; }
  static NextStep MainScreen() { return {Kind::MainScreen}; }
  friend bool operator==(const NextStep&, const NextStep&) = default;
};

}  // namespace lexorva
