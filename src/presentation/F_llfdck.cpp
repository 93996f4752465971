/*
 * Builds the enlarge window for a question of the bank. It registers itself in forms::llfdck and
 * builds the shared EnlargeLayout. It adds a hidden frame that holds the animation, then passes
 * FormCreate to Windows::SetUp. FormCreate reads the subject row for EnlargeSubId, hands it to
 * Media::ShowMedia with the picture box and the frame, and then closes the query.
 */
#include "F_llfdck.h"

#include "EnlargeLayout.h"
#include "Media.h"
#include "core/F_ado.h"
#include "ui/ErrorReport.h"
#include "ui/PictureBox.h"
#include "ui/Windows.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using ErrorReport::Guarded;

Tllfdck::Tllfdck(QWidget *parent) : QWidget(parent)
{
    forms::llfdck = this;
    setObjectName(QStringLiteral("llfdck"));
    const EnlargeLayout::Controls controls = EnlargeLayout::Build(this);
    Panel1 = controls.Panel1;
    pic = controls.pic;
    Label1 = controls.Label1;
    fdck = controls.fdck;

    group = new QFrame(Panel1);
    group->setObjectName(QStringLiteral("group"));
    group->setFrameShape(QFrame::NoFrame);
    // The animation frame is centred in the panel at (756 - 460) / 2 = 148 and (425 - 250) / 2 =
    // 87. It stays hidden until ShowMedia uses it.
    group->setGeometry((756 - 460) / 2, (425 - 250) / 2, 460, 250);
    group->setAccessibleName(QStringLiteral("试题动画"));
    group->hide();

    connect(fdck, &QPushButton::clicked, this, Guarded([this] { fdckClick(); }));
    Windows::SetUp(this, [this] { FormCreate(); });
}

void Tllfdck::FormCreate()
{
    q_subject.close();
    q_subject.setConnection(forms::ado ? &forms::ado->UniConn : nullptr);
    q_subject.setSql(QStringLiteral("select * from subject where subId=?"));
    q_subject.bind(EnlargeSubId);
    q_subject.open();
    // The large page, not the card's small one. The browser is wider than its frame, which hides its
    // right edge.
    Media::ShowMedia(q_subject, Media::LargePageSuffix, group, WebBrowser1, pic, QSize(500, 250));
    // The query is closed after the media call, so the window keeps no open query while it is
    // shown.
    q_subject.close();
}

void Tllfdck::fdckClick() { close(); }
