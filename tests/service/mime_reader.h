#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <vector>

namespace orx::test {

struct MimePart {
    QMap<QByteArray, QByteArray> headers;  // names in lower case, folded lines joined
    QByteArray content;                    // transfer encoding undone
};

// A received message taken apart: its headers, the text part and the other parts in order.
struct ReadMail {
    QMap<QByteArray, QByteArray> headers;
    QString text;
    std::vector<MimePart> attachments;
    QString header(const char* name) const;  // encoded words decoded
};

ReadMail readMail(const QByteArray& raw);

// The file name a part's Content-Disposition gives, in either of its two spellings.
QString attachmentFileName(const MimePart& part);

}  // namespace orx::test
