/*
 * Shows the notice's cases one under the other, explanation on the left and form lines on the
 * right, all taken from NoticeAcompteTVA. The window edits nothing and keeps no state, and its
 * button simply accepts the dialog.
 */
#include "FAideDeclaAcompteTVA.h"

#include "BoutonVerre.h"
#include "NoticeAcompteTVA.h"
#include "TailleEcran.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAideDeclaAcompteTVA::TFrmAideDeclaAcompteTVA(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAideDeclaAcompteTVA"));
    setWindowTitle(QStringLiteral("Notice déclaration acompte de TVA"));
    auto* page = new QVBoxLayout(this);
    auto* titre = new QLabel(QStringLiteral("NOTICE"), this);
    titre->setObjectName(QStringLiteral("LblTitre"));
    QFont gras = titre->font();
    gras.setBold(true);
    gras.setPointSize(gras.pointSize() + 3);
    titre->setFont(gras);
    titre->setAlignment(Qt::AlignCenter);
    page->addWidget(titre);
    int numero = 0;
    for (const TCasNotice& cas : NoticeAcompteTVA()) {
        auto* ligne = new QHBoxLayout;
        // The label is rich text because of its bold title, so title and text are escaped; a "<"
        // or "&" in the notice would otherwise be read as markup.
        auto* texte = new QLabel(QStringLiteral("<b>") + cas.Titre.toHtmlEscaped() + QStringLiteral("</b><br>") + cas.Texte.toHtmlEscaped(), this);
        // The number is raised before use, so the first case is named LblCas1.
        texte->setObjectName(QStringLiteral("LblCas%1").arg(++numero));
        texte->setWordWrap(true);
        ligne->addWidget(texte, 1);
        // One form line per row of text, in the same enlarged bold font as the title.
        auto* lignes = new QLabel(cas.Lignes.join(QStringLiteral("\n")), this);
        lignes->setFont(gras);
        ligne->addWidget(lignes);
        page->addLayout(ligne);
    }
    page->addStretch();
    BtnOK = BoutonVerre(this, QStringLiteral("BtnOK"), QStringLiteral("OK"), GrisRepos, GrisSurvol);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnOK);
    page->addLayout(bas);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after the layout is complete, as it works on the whole body of the window.
    DefilerCorps(*this);
    TaillerFenetre(*this, {640, 520});
}
