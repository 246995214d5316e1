// Moves the settings between the settings object and the one row of "WJSETUP": Lesesetups reads
// the row into the settings object (creating a row of zeros when there is none) and applies some
// settings to the map window (the grids derive their colours from it afterwards); Schreibesetups writes the
// settings object back into the row, leaving every byte it does not own as it was stored.
#pragma once

class TSetupMv;

void Lesesetups();
void Schreibesetups();

// The two halves without the table: the settings object from a record, and a record updated
// from the settings object.
void SetupsAusSatz(const TSetupMv& r);
void SetupsInSatz(TSetupMv& r);
