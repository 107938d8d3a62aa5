#pragma once
// Some of the prepared pages of a report on a device, as DessinerPages puts them all.

class QPagedPaintDevice;
class TQuickRep;

// Pages Premiere to Derniere (from 1, kept within the pages prepared), one to a sheet, the whole
// range Copies times over in one job; nothing when the range holds none. A device that cannot be
// painted on is an error (std::runtime_error).
void DessinerPagesDe(const TQuickRep& Rapport, QPagedPaintDevice& Peripherique, int Premiere, int Derniere, int Copies = 1);
