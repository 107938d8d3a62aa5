#include "FModeCodeArt.h"

#include "BoutonVerre.h"
#include "MArticles.h"
#include "Messages.h"
#include "QrSigma.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TFrmModeCodeArt::TFrmModeCodeArt(QWidget* parent)
    : TDialogueCode(QStringLiteral("FrmModeCodeArt"), QStringLiteral("Modification du code article"),
        QStringLiteral("Saisir le nouveau <B> code article / produit / prestation</B>"), QStringLiteral("EdArtCode"), 15, parent)
{
    EdArtCode = Saisie;
    LblCodeActuel = new QLabel(this);
    LblCodeActuel->setObjectName(QStringLiteral("LblCodeActuel"));
    BtnOui = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre saisie"));
    BtnNon = BoutonVerre(this, QStringLiteral("BtnNon"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    connect(BtnOui, &QPushButton::clicked, this, &TFrmModeCodeArt::Valider);
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
    Champs->addRow(QStringLiteral("Code actuel"), LblCodeActuel);
    Champs->addRow(QStringLiteral("Nouveau code"), EdArtCode);
    Boutons->addWidget(BtnOui);
    Boutons->addWidget(BtnNon);
}

void TFrmModeCodeArt::showEvent(QShowEvent* event)
{
    TDialogueCode::showEvent(event);
    LblCodeActuel->setText(AncienCode);
}

void TFrmModeCodeArt::Valider()
{
    setResult(0);
    const QString code = EdArtCode->text();
    if (code.trimmed().isEmpty())
        return Refuser(QStringLiteral("Le nouveau code article est <B> obigatoire </B>, veuillez vérifier votre saisie"));
    TSQuery QrRechArt;
    QrRechArt.SetSQL(QStringLiteral("Select ART_CODE From ARTICLES WHERE ART_CODE =:ART_CODE"));
    QrRechArt.ParamByName(QStringLiteral("ART_CODE")).SetAsString(code);
    QrRechArt.Open();
    if (!QrRechArt.IsEmpty())
        return Refuser(QStringLiteral("Le numéro de l'article que vous avez saisi existe déjà, veuillez vérifier votre saisie"));
    MdArticles->ModifierCodeArticle(AncienCode, code);
    MessageDlgInfo(QStringLiteral("Le code article ") + AncienCode + QStringLiteral(" a été remplacé par le code ") + code);
    accept();
}

bool ModifierCodeArticle(const QString& Code)
{
    TFrmModeCodeArt dialogue;
    dialogue.AncienCode = Code;
    return dialogue.exec() == QDialog::Accepted;
}
