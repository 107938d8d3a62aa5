// The password page of the settings window. The edits are read by the checks of the save; any
// action here tells the data module that the password is to be handled.
#include "FParametrage.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "MParametrage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

void TFrmParametrage::ConstruireMotDePasse(QWidget* Page)
{
    auto* f = new QFormLayout(Page);
    QCheckBox* acces = Case("CbxAppMdp", QStringLiteral("Accès au logiciel par mot de passe"), Page);
    generaux_->Bind(acces, QStringLiteral("APP_MDP"));
    f->addRow(acces);
    for (const auto& [nom, libelle] : {std::pair{"EdAncienMdp", "Ancien mot de passe"}, std::pair{"EdNewMdp", "Nouveau mot de passe"},
             std::pair{"EdConfMdp", "Confirmation mot de passe"}}) {
        QLineEdit* e = Saisie(nom, Page);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(20);
        f->addRow(QString::fromUtf8(libelle), e);
        connect(e, &QLineEdit::textEdited, this, [this] {
            md_->MdpModifie = true;
            EditerLigne(md_->TblEntreprise);
        });
    }
    connect(acces, &QCheckBox::clicked, this, [this] {
        md_->MdpModifie = true;
        InitMotDePasse();
    });
}

void TFrmParametrage::InitMotDePasse()
{
    const bool actif = md_->QrParamGene.Active() && md_->QrParamGene.FieldByName(QStringLiteral("APP_MDP")).AsString() != QLatin1String("F");
    for (const char* nom : {"EdAncienMdp", "EdNewMdp", "EdConfMdp"})
        Activer(QLatin1String(nom), actif);
}
