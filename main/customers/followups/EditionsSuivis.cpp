/*
 * Lays out and fills the pieces shared by printed reports: the customer's address block, the
 * title, the note header and rich text cut into parts. The headers work in two steps: a Construire
 * function adds named components to a band, then a Remplir function finds them in the report by
 * name and sets their content, so both sides must keep the same names. Long HTML becomes rows of
 * an in-memory dataset, one for each part, which DeclarerBlocs must have created before
 * AjouterBlocs adds to it.
 */
#include "EditionsSuivis.h"

#include "ClientDataSet.h"
#include "DataSet.h"
#include "DeclarationModule.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "TexteRiche.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <array>

namespace {

constexpr int HauteurLigne = 15;
constexpr int LargeurBloc = 300;
// Must match the list in RemplirBlocClient: two address lines, lieu-dit, box, postcode with town,
// and country.
constexpr int LignesAdresse = 6;
constexpr int GaucheClientNote = 400;

QString NomLigne(int Ligne)
{
    return QStringLiteral("LblCliLigne") + QString::number(Ligne + 1);
}

} // namespace

// Champs gives the names of the title, name and lieu-dit fields; the other fields must bear the
// names written here in whatever table is passed.
TBlocClient LireBlocClient(const TDataSet& Table, const TChampsClient& Champs)
{
    const auto texte = [&Table](const char* Champ) { return Table.FieldByName(QString::fromLatin1(Champ)).AsString(); };
    return {Table.FieldByName(QString::fromLatin1(Champs.Civilite)).AsInteger(), texte(Champs.Raisoc), texte("CLI_ADR1"), texte("CLI_ADR2"),
        texte(Champs.LieuDit), texte("CLI_BP"), texte("CLI_CP"), texte("CLI_VILLE"), texte("CLI_PAYS")};
}

// Up to 20 characters print at 11 points, 21 to 25 at 9, longer names at 8.
int PointsNomClient(const QString& Nom)
{
    if (Nom.size() <= 20)
        return 11;
    return Nom.size() <= 25 ? 9 : 8;
}

void ConstruireBlocClient(TQRBand& Bande, int Left, int Top)
{
    TQRShape& filet = Bande.Ajouter<TQRShape>(QStringLiteral("ShpFiletClient"));
    filet.Shape = qrsVertLine;
    filet.SetBounds(Left, Top, 3, HauteurLigne);
    TQRLabel& civilite = Bande.Ajouter<TQRLabel>(QStringLiteral("LblCivilite"));
    civilite.SetBounds(Left + 10, Top, 0, 18);
    civilite.SetAutoSize(true);
    TQRLabel& nom = Bande.Ajouter<TQRLabel>(QStringLiteral("LblCliRaisoc"));
    nom.SetBounds(Left + 10, Top, LargeurBloc, 18);
    for (int ligne = 0; ligne < LignesAdresse; ++ligne) {
        TQRLabel& l = Bande.Ajouter<TQRLabel>(NomLigne(ligne));
        // The address labels all start at the same height; RemplirBlocClient spaces out the ones
        // it uses.
        l.SetBounds(Left + 10, Top, LargeurBloc, HauteurLigne - 1);
        l.SetFontSize(9);
    }
}

// Needs a report on which ConstruireBlocClient has run. It sets every caption and position that
// depends on the customer, so it can be called again for the next one.
void RemplirBlocClient(const TQuickRep& Rapport, const TBlocClient& Client)
{
    // The empty first entry lets the titles 1 to 3 serve directly as indexes.
    static const QString civilites[] = {QString(), QStringLiteral("Mle"), QStringLiteral("Mme"), QStringLiteral("M.")};
    auto* filet = Rapport.Composant<TQRShape>(QStringLiteral("ShpFiletClient"));
    auto* civilite = Rapport.Composant<TQRLabel>(QStringLiteral("LblCivilite"));
    auto* nom = Rapport.Composant<TQRLabel>(QStringLiteral("LblCliRaisoc"));
    QFont police = nom->Font();
    police.setBold(true);
    police.setPointSize(PointsNomClient(Client.Raisoc));
    nom->SetFont(police);
    nom->SetCaption(Client.Raisoc);
    civilite->SetFont(police);
    civilite->SetCaption(Client.Civilite >= 1 && Client.Civilite <= 3 ? civilites[Client.Civilite] : QString());
    // Computed after the font and caption are set, because the automatic width depends on both.
    // With the title at 410 and 25 wide, the name starts at 440; without a title it takes the
    // title's place.
    nom->Left = civilite->Caption().isEmpty() ? civilite->Left : civilite->Left + civilite->Width + 5;

    // The outer trim removes the space left over when the postcode or the town is missing.
    const QString ville = (Client.CP.trimmed() + QLatin1Char(' ') + Client.Ville.trimmed()).trimmed();
    const std::array<QString, LignesAdresse> textes = {Client.Adr1, Client.Adr2, Client.LieuDit, Client.BP, ville, Client.Pays};
    // Starts below the name, whose label is 18 high.
    int haut = filet->Top + 20;
    int ligne = 0;
    for (const QString& texte : textes) {
        if (texte.trimmed().isEmpty())
            continue;
        // The label number advances only for lines with text, so blanks leave no gap: with just a
        // first address line, a town and a country, the town is in the second label.
        TQRLabel* l = Rapport.Composant<TQRLabel>(NomLigne(ligne++));
        l->SetCaption(texte.trimmed());
        l->Top = haut;
        haut += HauteurLigne;
    }
    // Labels not needed this time are emptied, or they would still show the previous customer's
    // lines.
    for (; ligne < LignesAdresse; ++ligne)
        Rapport.Composant<TQRLabel>(NomLigne(ligne))->SetCaption(QString());
    // The vertical rule follows the lines printed: three of them give 20 + 3 * 15 = 65.
    filet->Height = haut - filet->Top;
}

void ConstruireTitre(TQRBand& Bande, int Top, const QString& Titre)
{
    TQRLabel& titre = Bande.Ajouter<TQRLabel>(QStringLiteral("LblTitre"));
    // Centred over the band's width at this moment, so the band must have its final width before
    // the call.
    titre.SetBounds(0, Top, int(Bande.Width()), 24);
    titre.Alignment = taCenter;
    QFont police = titre.Font();
    police.setPointSize(16);
    police.setBold(true);
    titre.SetFont(police);
    titre.SetCaption(Titre);
}

void DeclarerBlocs(TClientDataSet& Blocs)
{
    DeclarerChamps(Blocs, {{"CLI_CODE", ftString, 7}, {"TEXTE", ftMemo}});
    Blocs.CreateDataSet();
}

void AjouterBlocs(TClientDataSet& Blocs, const QString& Html, const QString& CliCode)
{
    QTextDocument document;
    document.setHtml(Html);
    // Selects from Debut up to but not including Fin. A paragraph at 10 with length 6 is passed as
    // 10 to 15, which leaves out its closing separator; an empty paragraph still adds a row.
    const auto ajouter = [&](int Debut, int Fin) {
        QTextCursor selection(&document);
        selection.setPosition(Debut);
        selection.setPosition(Fin, QTextCursor::KeepAnchor);
        Blocs.Append();
        Blocs.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(CliCode);
        // Stored as HTML again, so each part keeps its formatting when printed alone.
        Blocs.FieldByName(QStringLiteral("TEXTE")).SetAsString(QTextDocumentFragment(selection).toHtml());
        Blocs.Post();
    };
    // A table prints whole; each paragraph or list item is a part of its own.
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        // A frame's first and last positions lie inside it; going one further on each side selects
        // the table itself and not merely the text of its cells.
        if (QTextFrame* cadre = it.currentFrame())
            ajouter(cadre->firstPosition() - 1, cadre->lastPosition() + 1);
        else if (it.currentBlock().isValid())
            ajouter(it.currentBlock().position(), it.currentBlock().position() + it.currentBlock().length() - 1);
    }
}

TQRDBRichText& ConstruireTexteRiche(TQRBand& Bande, const QString& Nom, TDataSet& DataSet, const QString& Champ, bool NoirEtBlanc)
{
    TQRDBRichText& texte = Bande.Ajouter<TQRDBRichText>(Nom);
    texte.SetBounds(0, 4, int(Bande.Width()), 16);
    // Only the address is kept, so the dataset must outlive the report's use of this component.
    texte.DataSet = &DataSet;
    texte.DataField = Champ;
    // The height of 16 given above is a starting value that grows with the text.
    texte.AutoStretch = true;
    texte.ModeCouleur = NoirEtBlanc ? TModeCouleur::NoirEtBlanc : TModeCouleur::Couleur;
    return texte;
}

QDateTime MomentNote(const TField& Champ)
{
    // A null field gives an invalid moment, which RemplirEnteteNote prints as blank.
    return Champ.IsNull() ? QDateTime() : Champ.AsDateTime();
}

void ConstruireEnteteNote(TQRBand& Bande)
{
    ConstruireTitre(Bande, 0, QStringLiteral("Notes"));
    ConstruireBlocClient(Bande, GaucheClientNote, 40);
    const auto etiquette = [&Bande](const char* Nom, int Left, int Top, const char* Texte, bool Gras) {
        TQRLabel& l = Bande.Ajouter<TQRLabel>(QString::fromLatin1(Nom));
        l.SetBounds(Left, Top, 0, 15);
        l.SetFontSize(9);
        QFont police = l.Font();
        police.setBold(Gras);
        l.SetFont(police);
        l.SetAutoSize(true);
        l.SetCaption(QString::fromUtf8(Texte));
    };
    // Clear of the address block: it starts at 40 and, with all six lines, takes 20 + 6 * 15 =
    // 110, ending at 150.
    constexpr int haut = 160;
    etiquette("LblRappel", 0, haut, "Rappel", true);
    TQRShape& boite = Bande.Ajouter<TQRShape>(QStringLiteral("ShpRappel"));
    boite.SetBounds(50, haut + 2, 11, 11);
    // The tick is an "X" in a label laid over the box, empty until RemplirEnteteNote sets it.
    etiquette("LblRappelCoche", 52, haut, "", true);
    etiquette("LblEcheance", 80, haut, "Echéance", true);
    etiquette("LblDateEcheance", 145, haut, "", false);
    etiquette("LblCreation", 0, haut + 18, "Date de création", true);
    etiquette("LblDateCreation", 190, haut + 18, "", false);
    etiquette("LblModification", 0, haut + 36, "Date de dernière modification", true);
    etiquette("LblDateModification", 190, haut + 36, "", false);
    // The last row starts at 196 and is 15 high, so a height of 220 leaves a small margin below
    // it.
    Bande.Height = haut + 60;
}

void RemplirEnteteNote(const TQuickRep& Rapport, const TBlocClient& Client, const TDatesNote& Dates)
{
    const auto moment = [](const QDateTime& Moment) { return Moment.isValid() ? Moment.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString(); };
    RemplirBlocClient(Rapport, Client);
    Rapport.Composant<TQRLabel>(QStringLiteral("LblRappelCoche"))->SetCaption(Dates.Rappel ? QStringLiteral("X") : QString());
    // Set for both values of the flag, so a note with a reminder gets its label back after one
    // without.
    Rapport.Composant<TQRLabel>(QStringLiteral("LblEcheance"))->Enabled = Dates.Rappel;
    // A due date stored on a note without a reminder is not printed.
    Rapport.Composant<TQRLabel>(QStringLiteral("LblDateEcheance"))
        ->SetCaption(Dates.Rappel && Dates.Echeance.isValid() ? Dates.Echeance.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    Rapport.Composant<TQRLabel>(QStringLiteral("LblDateCreation"))->SetCaption(moment(Dates.Creation));
    Rapport.Composant<TQRLabel>(QStringLiteral("LblDateModification"))->SetCaption(moment(Dates.Modification));
}
