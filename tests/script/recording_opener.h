// A stand-in xdg-open, first on PATH, that records each call's arguments in a folder.
#ifndef NEMBRA_TESTS_SCRIPT_RECORDING_OPENER_H_
#define NEMBRA_TESTS_SCRIPT_RECORDING_OPENER_H_

#include <string>
#include <vector>

class RecordingOpener {
 public:
  // Creates the folder and script and puts it first on PATH (inherited by child processes).
  RecordingOpener();
  ~RecordingOpener();

  // Each finished call's arguments, waiting up to timeoutMs for at least `count` calls.
  std::vector<std::vector<std::string>> calls(size_t count, int timeoutMs = 20000) const;
  // PATH holds only an empty folder: no xdg-open can be found.
  void hide();
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string oldPath_;
};

#endif  // NEMBRA_TESTS_SCRIPT_RECORDING_OPENER_H_
