/*
 * Asks whether the fields of the exported file are separated by commas or semicolons. The two
 * buttons end the dialog as accepted or rejected, and ChoixSeparateurExport turns that result into
 * 1 or 0.
 */
#include "FChoixExport.h"

#include "BoutonVerre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmChoixExport::TFrmChoixExport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChoixExport"));
    setWindowTitle(QStringLiteral("Information"));
    auto* texte = new QLabel(QStringLiteral("Les champs du fichier peuvent être séparés par des virgules ou par des points virgules.<br>"
                                            "Cliquez sur <B>\"Virgules\"</B> ou sur <B>\"Points virgules\"</B>."),
        this);
    texte->setObjectName(QStringLiteral("LblTexte"));
    texte->setWordWrap(true);
    BtnVirgules = BoutonVerre(this, QStringLiteral("BtnVirgules"), QStringLiteral("Virgules"), GrisRepos, GrisSurvol);
    BtnPointsVirgules = BoutonVerre(this, QStringLiteral("BtnPointsVirgules"), QStringLiteral("Points virgules"), GrisRepos, GrisSurvol);
    connect(BtnVirgules, &QPushButton::clicked, this, &QDialog::accept);
    // Semicolons share the rejected result with Escape and the window's close button, so the
    // caller cannot tell a cancellation from that choice.
    connect(BtnPointsVirgules, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnVirgules);
    boutons->addWidget(BtnPointsVirgules);
    auto* page = new QVBoxLayout(this);
    page->addWidget(texte);
    page->addLayout(boutons);
}

int ChoixSeparateurExport()
{
    TFrmChoixExport fenetre;
    // "Virgules" gives Accepted, hence 1; any other ending gives 0.
    return fenetre.exec() == QDialog::Accepted ? 1 : 0;
}
