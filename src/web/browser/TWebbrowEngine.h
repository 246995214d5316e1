// The start of the embedded web engine. Its helper processes refuse to run as root with their
// sandbox on, and the refusal ends the whole program; so under root the sandbox is switched off
// before the engine starts, and the trace says so.
#pragma once

class TWebbrowEngine
{
public:
    // Runs before the process's first page or profile is made (later calls do nothing): under
    // root it switches the engine's sandbox off, unless the environment has done so already.
    static void Vorbereiten();
    // Whether Vorbereiten switched the sandbox off in this process.
    static bool SandboxAbgeschaltet();

    // The rule: a process of root whose engine still has its sandbox must switch it off.
    static bool MussSandboxAbschalten(bool root, bool schonAus);
    // Whether the environment or the program's arguments switch the sandbox off already.
    static bool SandboxSchonAus();
};
