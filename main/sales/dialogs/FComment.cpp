/*
 * Edits the free comment of the current document as rich text. Showing the window loads the field
 * into the editor, and validating writes the editor back as HTML. Cancelling has nothing to undo,
 * because the field is not touched before validation. Both endings set fermeture_ before they
 * close the window, which tells reject() that the question has been settled.
 */
#include "FComment.h"

#include "BoutonVerre.h"
#include "Designation.h"
#include "EditeurMentions.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TexteVisible.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace donnees;

namespace {

TField& texteLibre()
{
    return Champ(MdFactures->TblFactures, "DF_TEXTE_LIBRE");
}

} // namespace

TFrmComment::TFrmComment(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmComment"));
    setWindowTitle(QStringLiteral("Commentaire"));
    rve = new TEditeurMentions(QStringLiteral("rve"), this);
    rve->Editeur->setToolTip(QStringLiteral("Saisir le texte"));
    // The tools under the names the sales screens give them.
    const std::pair<const char*, const char*> noms[] = {{"Police", "cmbFontName"}, {"Taille", "cmbFontSize"}, {"Couleur", "FontColor"},
        {"Gauche", "LeftAlign"}, {"Centre", "CenterAlign"}, {"Droite", "RightAlign"}, {"Gras", "BoldButton"}, {"Italique", "ItalicButton"},
        {"Souligne", "UnderlineButton"}, {"Puces", "BulletsButton"}, {"Image", "BtnInsertGraphic"}};
    // The editor builds its tools with its own name as prefix, so the lookup joins the two: "rve"
    // and "Police" find rvePolice, which becomes cmbFontName. A tool the editor does not have is
    // skipped.
    for (const auto& [suffixe, nom] : noms)
        if (QWidget* outil = rve->findChild<QWidget*>(QStringLiteral("rve") + QLatin1String(suffixe)))
            outil->setObjectName(QString::fromLatin1(nom));
    rve->Editeur->document()->setDefaultFont(QFont(QStringLiteral("Arial")));
    rve->Police->setCurrentFont(QFont(QStringLiteral("Arial")));
    ActiverActions(false);
    connect(rve, &TEditeurMentions::Entree, this, [this] { ActiverActions(true); });

    BtnValider
        = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnValider, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(rve);
    colonne->addLayout(boutons);

    for (QPushButton* b : {BtnValider, BtnFermer})
        connect(b, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Valider(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Annuler(); }); });
}

void TFrmComment::ActiverActions(bool Actif)
{
    rve->ActiverOutils(Actif);
}

void TFrmComment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // Read when the window shows and not when it is built, so the text comes from the row that is
    // current at that moment.
    TexteOrigine = texteLibre().AsString();
    ChargerDesignation(*rve->Editeur->document(), TexteOrigine);
}

void TFrmComment::Valider()
{
    TDataSet& entete = MdFactures->TblFactures;
    // A field can be written only while its row is in edit or insert; a row already there keeps
    // its pending changes.
    if (entete.State() != dsEdit && entete.State() != dsInsert)
        entete.Edit();
    // A comment made only of empty lines or pictures is no comment; spaces are text.
    texteLibre().SetAsString(TexteVisible(*rve->Editeur->document()).isEmpty() ? QString() : rve->Editeur->toHtml());
    fermeture_ = true;
    accept();
}

void TFrmComment::Annuler()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    // The editor writes the field only when validated: the field still holds its text.
    fermeture_ = true;
    // The base class is called directly: with fermeture_ now set, this class's own reject() would
    // return at once and the window would stay open.
    QDialog::reject();
}

void TFrmComment::reject()
{
    // Qt brings Escape and the close box here. Once an ending is under way the call is ignored, so
    // the question is not asked again; otherwise a "no" in Annuler leaves the window open.
    if (fermeture_)
        return;
    ExecuterCommande([this] { Annuler(); });
}

void OuvrirCommentaire()
{
    CreerFicheSelect(FrmComment);
}
