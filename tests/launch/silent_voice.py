"""A speech server for Orca that speaks nothing and writes down what it is asked to say.

Orca loads it by module name (its speechServerFactory setting) from PYTHONPATH. Each utterance becomes a line
"<seconds since the epoch>\t<1 if it interrupts what was being said, else 0>\t<text>" in the file named by
SILENT_VOICE_LOG, so a test reads what a listener would hear and when, without a synthesiser or a sound card.
"""
import os
import time

from orca import speechserver


def _write(interrupt, text):
    path = os.environ.get("SILENT_VOICE_LOG")
    if not path or not text:
        return
    line = " ".join(str(text).split())
    with open(path, "a", encoding="utf-8") as log:
        log.write("%.3f\t%d\t%s\n" % (time.time(), 1 if interrupt else 0, line))


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "silent"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._active = None

    def getInfo(self):
        return ["silent", "silent"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        _write(interrupt, text)

    def speakCharacter(self, character, acss=None):
        _write(True, character)

    def speakKeyEvent(self, event, acss=None):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            _write(False, context.utterance)
