// The personal-services page of the settings window. The URSSAF client secret is shown masked and
// goes to its column only in its protected form.
#include "FParametrage.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "MParametrage.h"
#include "ReglesEntreprise.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

struct TCaseServices {
    const char* Case;
    const char* Edits[2];
    const char* Libelles[2];
    const char* Textes[2];
    const char* Colonnes[2];
};

// The declaration, the agreement and the URSSAF credentials: each box enables its two entries.
const TCaseServices Cases[] = {
    {"CbxSPAgrSimple", {"EdNumAgrSimple", "EdSPDateSimple"}, {"LblNumAgrSimple", "LblSPDateSimple"}, {"N° de déclaration", "Date de déclaration"},
        {"SP_NUM_AGR_SIMPLE", "SP_DATE_AGR_SIMPLE"}},
    {"CbxSPAgrQualite", {"EdNumAgrQualite", "EdSPDateQualite"}, {"LblNumAgrQualite", "LblSPDateQualite"}, {"N° d'agrément", "Date d'obtention"},
        {"SP_NUM_AGR_QUALITE", "SP_DATE_AGR_QUALITE"}},
    {"CbxConnexionUrssaf", {"EdClientID", "EdClientSecret"}, {"LblClientID", "LblClientSecret"}, {"client-id", "client-secret"},
        {"CLIENT_ID", "CLIENT_SECRET"}},
};

} // namespace

void TFrmParametrage::ConstruireServices(QWidget* Page)
{
    TSQuery& s = md_->QrServPers;
    auto* f = new QFormLayout(Page);
    const auto caseLiee = [&](const char* nom, const char* texte, const char* colonne) {
        QCheckBox* c = Case(nom, QString::fromUtf8(texte), Page);
        services_->Bind(c, QLatin1String(colonne));
        f->addRow(c);
        return c;
    };
    const char* textesCases[] = {
        "Déclaration de Services à la personne", "Agrément", "Identifiants de connexion au service URSSAF pour l'avance au crédit d'impôt immédiat"};
    const char* colonnesCases[] = {"SP_AGR_SIMPLE", "SP_AGR_QUALITE", "SP_CONNEXION_URSSAF"};
    for (int i = 0; i < 3; ++i) {
        QCheckBox* c = caseLiee(Cases[i].Case, textesCases[i], colonnesCases[i]);
        for (int j = 0; j < 2; ++j) {
            QLineEdit* e;
            if (i < 2 && j == 1) {
                e = SaisieDate(Cases[i].Edits[j], Page, *services_, Cases[i].Colonnes[j]);
            } else {
                e = Saisie(Cases[i].Edits[j], Page);
                e->setMaxLength(i == 2 ? 36 : 35);
                if (QLatin1String(Cases[i].Edits[j]) == QLatin1String("EdClientSecret"))
                    e->setEchoMode(QLineEdit::Password);
                else
                    services_->Bind(e, QLatin1String(Cases[i].Colonnes[j]));
            }
            f->addRow(Libelle(Cases[i].Libelles[j], QString::fromUtf8(Cases[i].Textes[j]), Page), e);
        }
        connect(c, &QCheckBox::clicked, this, [this, i, &s](bool coche) {
            if (!coche) {
                EditerLigne(s);
                for (const char* colonne : Cases[i].Colonnes)
                    s.FieldByName(QLatin1String(colonne)).SetValue(QVariant());
                if (i == 2)
                    findChild<QLineEdit*>(QStringLiteral("EdClientSecret"))->clear();
            }
            InitServices();
        });
    }
    auto* intervenant = new QComboBox(Page);
    intervenant->setObjectName(QStringLiteral("EdIntervenant"));
    f->addRow(QStringLiteral("Intervenant principal"), intervenant);
    connect(intervenant, &QComboBox::activated, this, [&s, intervenant] {
        EditerLigne(s);
        s.FieldByName(QStringLiteral("SP_INTERVENANT")).SetAsString(intervenant->currentData().toString());
    });
    caseLiee("CbxSPFacturationMensuelle", "Facturation mensuelle de vos clients particuliers", "SP_FACTURATION_MENS");
    caseLiee("DBAdvOfficeCheckBox2", "Description automatique dans les documents (Contrats/Rarod/Bons de commande/Vuvovuda)", "SP_DESCRIPTION_SAP");
    QCheckBox* cooperative = caseLiee("CbxCooperative", "Je suis une coopérative de Services à la Personne", "SP_COOPERATIVE_SAP");
    QCheckBox* association = caseLiee("CbxAssociationSAP", "Je suis une association de Services à la Personne", "SP_ASSOCIATION_SAP");
    f->addRow(new QLabel(QStringLiteral("* Champs obligatoires"), Page));
    // One of the two at most.
    connect(cooperative, &QCheckBox::clicked, this, [&s](bool coche) {
        if (coche)
            s.FieldByName(QStringLiteral("SP_ASSOCIATION_SAP")).SetAsString(QStringLiteral("F"));
    });
    connect(association, &QCheckBox::clicked, this, [&s](bool coche) {
        if (coche)
            s.FieldByName(QStringLiteral("SP_COOPERATIVE_SAP")).SetAsString(QStringLiteral("F"));
    });
    connect(findChild<QLineEdit*>(QStringLiteral("EdClientSecret")), &QLineEdit::textEdited, this, [&s](const QString& clair) {
        EditerLigne(s);
        EcrireSecretClair(s.FieldByName(QStringLiteral("CLIENT_SECRET")), clair);
    });
}

void TFrmParametrage::InitServices()
{
    TSQuery& s = md_->QrServPers;
    for (const TCaseServices& c : Cases) {
        const bool coche = Coche(QLatin1String(c.Case));
        for (int j = 0; j < 2; ++j) {
            Activer(QLatin1String(c.Edits[j]), coche);
            if (auto* l = findChild<QLabel*>(QLatin1String(c.Libelles[j])))
                l->setText(QString::fromUtf8(c.Textes[j]) + (coche ? QStringLiteral(" *") : QString()));
        }
    }
    if (!s.Active())
        return;
    auto* secret = findChild<QLineEdit*>(QStringLiteral("EdClientSecret"));
    if (!secret->isModified())
        secret->setText(SecretClair(s.FieldByName(QStringLiteral("CLIENT_SECRET"))));
    auto* intervenant = findChild<QComboBox*>(QStringLiteral("EdIntervenant"));
    intervenant->clear();
    md_->QrIntervenant.Close();
    md_->QrIntervenant.Open();
    for (md_->QrIntervenant.First(); !md_->QrIntervenant.Eof(); md_->QrIntervenant.Next())
        intervenant->addItem(md_->QrIntervenant.FieldByName(QStringLiteral("PRENOM_NOM")).AsString(),
            md_->QrIntervenant.FieldByName(QStringLiteral("INT_CODE")).AsString());
    intervenant->setCurrentIndex(intervenant->findData(s.FieldByName(QStringLiteral("SP_INTERVENANT")).AsString()));
}
