/*
 * Lays out and fills the printed note of one customer. The constructor chooses the source table
 * and builds the bands once; QrENotesBeforePrint then runs at print time to apply the settings,
 * cut the rich text into paragraph records and fill the head. The detail band runs over those
 * paragraph records, not over the source table.
 */
#include "FENotes.h"

#include "ClientDataSet.h"
#include "CouleursEdition.h"
#include "EditionListe.h"
#include "EditionsSuivis.h"
#include "MClient.h"
#include "MNote.h"
#include "UClassesParam.h"

namespace {

TClientDataSet& TableNote(bool FromClient)
{
    // The test comes before the binding because the report keeps the result as a reference; the
    // chosen module therefore has to outlive the report.
    if (FromClient ? MdClient == nullptr : MdNote == nullptr)
        throw std::logic_error("Le module de la note à imprimer n'est pas ouvert");
    return FromClient ? MdClient->CdsImpNotes : MdNote->CdsImpNotes;
}

} // namespace

TFrmENotes::TFrmENotes(bool FromClient_, bool NoirEtBlanc_)
    : FromClient(FromClient_)
    , NoirEtBlanc(NoirEtBlanc_)
    , CouleurTitre(CouleurQt(ParamGeneraux->WCouleurFact()))
    , table_(TableNote(FromClient_))
{
    QrENotes.ReportTitle = QStringLiteral("Notes");
    DeclarerBlocs(blocs_);
    QrENotes.DataSet = &blocs_;
    // Lets the page come out with its head and footer even when blocs_ holds no paragraph.
    QrENotes.PrintIfEmpty = true;
    QrENotes.BeforePrint = [this](TQuickRep&) { QrENotesBeforePrint(); };
    ConstruireEnteteNote(QrENotes.AjouterBande(rbPageHeader, QStringLiteral("QrBandEntete")));
    TQRBand& detail = QrENotes.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 24;
    ConstruireTexteRiche(detail, QStringLiteral("QrRichNote"), blocs_, QStringLiteral("TEXTE"), NoirEtBlanc);
    ConstruirePiedListe(QrENotes.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

TFrmENotes::~TFrmENotes() = default;

void TFrmENotes::QrENotesBeforePrint()
{
    QrENotes.TopMargin = ParamEdt->WTopMargin();
    QrENotes.BottomMargin = ParamEdt->WBottomMargin();
    RemplirPiedListe(QrENotes);
    ColorerTexte(QrENotes.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc, CouleurTitre);
    // Emptied before refilling, otherwise preparing the same report a second time would print the
    // paragraphs twice. The early return below then leaves blocs_ empty.
    blocs_.EmptyDataSet();
    if (table_.IsEmpty())
        return;
    AjouterBlocs(blocs_, table_.FieldByName(QStringLiteral("CLI_COM")).AsString());
    const auto champ = [this](const char* Nom) -> const TField& { return table_.FieldByName(QString::fromLatin1(Nom)); };
    // The reminder flag is stored as text, "T" meaning set. The reminder keeps its date alone,
    // while the creation and modification moments are passed whole.
    RemplirEnteteNote(QrENotes, LireBlocClient(table_, {"CLI_CIVILITE", "CLI_RAISOC", "CLI_LIEUDIT"}),
        {champ("CLI_RAPPEL").AsString() == QStringLiteral("T"), MomentNote(champ("CLI_DATE_RAPPEL")).date(), MomentNote(champ("CLI_DATE_CREAT")),
            MomentNote(champ("CLI_DATE_DERN_MOD"))});
}
