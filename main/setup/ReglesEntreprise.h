#pragma once
// Rules on the company row that the settings and the first-run wizard share: the phone numbers,
// the address lines, and the reactions to a new postcode, SIRET or activity start date.

#include "SecretChamp.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class TDataSet;
class TField;

// A refused entry: its message and the object name of the control to correct (empty: the focus
// stays where it is).
struct TRefus {
    QString Message;
    QString Controle;
};

// The three numbers and their prefixes, in order: a prefix must start with "+"; under "+33" a
// landline or fax has 9 digits starting with 1 to 5, 8 or 9, a mobile 9 digits starting with 6 or
// 7; any other prefix takes any number. The wizard names the fax "téléphone du fax" and moves the
// focus to a wrong landline prefix, the settings leave it.
std::optional<TRefus> ControleTelephones(const TDataSet& Entreprise, bool Assistant);

// The three lines of an address are all blank once trimmed.
bool AdresseVide(const QString& Ligne1, const QString& Ligne2, const QString& LieuDit);

// ENT_CP's validator: Alsace for 67 and 68, Moselle for 57, each flag cleared otherwise.
void ReagirCodePostal(TField& ENT_CP);
// ENT_SIRET's validator: a SIRET that passes the check gives the SIREN its first nine characters.
void ReagirSIRET(TField& ENT_SIRET);

// What the activity start date asks and sets (ACCRE, SSI, ANNEE_SSI) on the company row being
// edited; Liberal is the third activity choice. ActiverSSI enables the SSI box and, separately,
// its label and year.
void ReagirDebutActivite(
    TDataSet& Entreprise, const QDateTime& Debut, bool Liberal, const std::function<void(bool CaseSSI, bool AnneeSSI)>& ActiverSSI);
