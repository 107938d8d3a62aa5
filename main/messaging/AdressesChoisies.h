#pragma once
// The rules of the recipient picker: an address already in a field, the font size a field takes
// from the number of its addresses, and the contact search.

#include <QString>

// True when the address is one of the field's ";"-separated entries, whatever the letter case
// (the entries are not trimmed, so an entry of a ", "-separated text is the whole text).
bool AdresseDejaChoisie(const QString& Champ, const QString& Adresse);
// 12 points up to 4 separators, 11 for 5 or 6, 10 for 7 or 8, 9 beyond.
int TaillePoliceAdresses(const QString& Champ);
// The field with the address added, after a ";" when it holds one already.
QString AjouterAdresse(const QString& Champ, const QString& Adresse);
// The contact query with its filter: by name, by address, or both, each a case-blind "contains"
// with the texts as parameters :INTER and :MAIL.
QString RequeteContacts(bool ParNom, bool ParAdresse);
