// The edits of the lines list of the entry screen that do not open the line dialog: duplicating a
// line into a new one, moving a line up or down, deleting it. Only the working set changes; the
// save writes it.
#include "EvenementsCoupes.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

using namespace donnees;

namespace {

// The number a moving line carries while its neighbour takes its place: no line has it, whatever
// the length of the document.
constexpr int Parking = 0;

// What a duplicate takes of its source; the numbering and the keys come from the new line.
const char* const champsDupliques[] = {"ART_CODE", "ARt_QTE", "ART_PU", "DF_MNT_LIG", "DF_TYPE_TVA", "DF_REMISE", "DF_TYPE_REMISE", "DF_SAUT_LIG",
    "TYPE_ART", "CODE_EP", "MNT_EP", "DESIGNATION", "TAR_ID", "TAR_LIB", "SERV_PERS", "CODE_NATURE", "DESCRIPTION_SAP", "CODE_ACTIVITE",
    "SAP_API_TIERS", "SP_TYPE_FACTURATION", "ART_DESIGNATION", "ART_DESIGNATION_TXT", "MNT_A_ZERO", "ART_UNITE", "APPLIQUER_FORFAIT",
    "ART_PRIX_FORFAIT", "ART_LIBCOURT", "ART_LIEN_WEB", "ART_PU_HT", "DF_MNT_LIG_HT", "CODE_COMPTA", "COMPTE_TVA"};

void Numeroter(TDataSet& Ligne, int Numero)
{
    Ligne.Edit();
    Champ(Ligne, "DF_NB_LIG").SetAsInteger(Numero);
    Champ(Ligne, "DF_LIG").SetAsInteger(Numero);
    Ligne.Post();
}

} // namespace

void TMdFactures::RenumeroterInterventions(int De, int Vers)
{
    const QString numero = Champ(CdsLigFactAff, "DF_NUM").AsString();
    const QString type = Champ(CdsLigFactAff, "DF_TYPE").AsString();
    for (int rang = 1; rang <= CdsInterventions.RecordCount(); ++rang) {
        bool concernee = false;
        CdsInterventions.WithRecord(rang - 1, [&] {
            concernee = Champ(CdsInterventions, "DF_NUM").AsString() == numero && Champ(CdsInterventions, "DF_TYPE").AsString() == type
                && Champ(CdsInterventions, "DF_LIG").AsInteger() == De;
        });
        if (concernee) {
            CdsInterventions.SetRecNo(rang);
            CdsInterventions.Edit();
            Champ(CdsInterventions, "DF_LIG").SetAsInteger(Vers);
            CdsInterventions.Post();
        }
    }
}

bool TMdFactures::DupliquerLigne()
{
    TClientDataSet& lignes = CdsLigFactAff;
    if (lignes.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Vous devez avoir une ligne présente pour pouvoir la dupliquer"));
        return false;
    }
    const TValidateursCoupes validateurs(lignes, {"ARt_QTE", "ART_PU", "DF_REMISE", "DF_TYPE_REMISE", "TAR_ID", "ART_CODE"});
    std::vector<QVariant> source;
    for (const char* nom : champsDupliques)
        source.push_back(Champ(lignes, nom).Value());
    lignes.Append();
    for (size_t i = 0; i < std::size(champsDupliques); ++i)
        Champ(lignes, champsDupliques[i]).SetValue(source[i]);
    return true;
}

void TMdFactures::DeplacerLigne(int Sens)
{
    TClientDataSet& lignes = CdsLigFactAff;
    if (lignes.IsEmpty())
        return;
    const int position = Champ(lignes, "DF_NB_LIG").AsInteger();
    const int voisine = position + Sens;
    if (voisine < 1 || voisine > lignes.RecordCount())
        return;
    {
        const TEvenementCoupe avant(lignes.BeforePost);
        const TEvenementCoupe apres(lignes.AfterPost);
        const TEvenementCoupe defilement(lignes.AfterScroll);
        const int ligne = Champ(lignes, "DF_LIG").AsInteger();
        // The moving line is parked, its neighbour takes its number, then it takes the neighbour's;
        // the interventions follow their lines.
        const auto deplacer = [&](const char* Cle, int Ancien, int Nouveau) {
            lignes.Locate(QString::fromLatin1(Cle), Ancien);
            const bool servicesPersonne = Champ(lignes, "SERV_PERS").AsString() == oui;
            const int lig = Champ(lignes, "DF_LIG").AsInteger();
            Numeroter(lignes, Nouveau);
            if (servicesPersonne)
                RenumeroterInterventions(lig, Nouveau);
        };
        deplacer("DF_LIG", ligne, Parking);
        deplacer("DF_NB_LIG", voisine, position);
        deplacer("DF_NB_LIG", Parking, voisine);
        lignes.SortOn(QStringLiteral("DF_NB_LIG"));
    }
    MemoriserLigneCourante();
}

void TMdFactures::SupprimerLigne()
{
    TClientDataSet& lignes = CdsLigFactAff;
    if (lignes.IsEmpty())
        return;
    const int ligne = Champ(lignes, "DF_LIG").AsInteger();
    const QString numero = Champ(lignes, "DF_NUM").AsString();
    const QString type = Champ(lignes, "DF_TYPE").AsString();
    // From the last row: deleting one leaves the rows before it where they were.
    for (int rang = CdsInterventions.RecordCount(); rang >= 1; --rang) {
        int lig = 0;
        bool duDocument = false;
        CdsInterventions.WithRecord(rang - 1, [&] {
            duDocument = Champ(CdsInterventions, "DF_NUM").AsString() == numero && Champ(CdsInterventions, "DF_TYPE").AsString() == type;
            lig = Champ(CdsInterventions, "DF_LIG").AsInteger();
        });
        if (!duDocument || lig < ligne)
            continue;
        CdsInterventions.SetRecNo(rang);
        if (lig == ligne) {
            CdsInterventions.Delete();
        } else {
            CdsInterventions.Edit();
            Champ(CdsInterventions, "DF_LIG").SetAsInteger(lig - 1);
            CdsInterventions.Post();
        }
    }
    lignes.Delete();
    {
        const TEvenementCoupe avant(lignes.BeforePost);
        const TEvenementCoupe defilement(lignes.AfterScroll);
        const int courante = lignes.RecNo();
        int rang = 0;
        for (lignes.First(); !lignes.Eof(); lignes.Next())
            Numeroter(lignes, ++rang);
        if (courante > 0)
            lignes.SetRecNo(courante);
    }
    // Once the last line is gone the panel shows zeros.
    if (VueSaisie)
        VueSaisie->AfficherTotaux();
    AcompteParDefaut();
    MemoriserLigneCourante();
}
