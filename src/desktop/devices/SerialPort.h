// A serial port over a terminal device (termios): line settings, open,
// close, write, and received characters reported as they arrive.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace mvx {

class Serial_Port : public QObject {
  Q_OBJECT

 public:
  enum class Parity { None, Odd, Even };
  enum class Stop_Bits { One, One_And_Half, Two };

  explicit Serial_Port(QObject* parent);
  ~Serial_Port() override;

  // "COM1" .. "COM10", or a device path.
  void Set_Name(const QString& name) { name_ = name; }
  QString Name() const { return name_; }
  // Settings apply at once on an open port, else at the next open. False
  // when the device refuses them; error() says why.
  bool Set_Baud_Rate(int rate);
  bool Set_Data_Bits(int bits);
  bool Set_Stop_Bits(Stop_Bits bits);
  bool Set_Parity(Parity parity);
  int Data_Bits() const { return data_bits_; }
  Stop_Bits Stop() const { return stop_bits_; }

  bool Open();
  void Close();
  bool Is_Open() const { return fd_ >= 0; }
  bool Write(const QByteArray& bytes);
  // Takes up to count of the received characters, oldest first.
  QByteArray Take(int count);
  QString Error() const { return error_; }

  // The device a port name stands for: COMn is $MORVANTEX_COMn when set,
  // else /dev/ttyUSB(n-1) when it exists, else /dev/ttyS(n-1).
  static QString Device_Of(const QString& name);
  // Whether the port can be opened (it is opened and closed again).
  static bool Can_Open(const QString& name);

 Q_SIGNALS:
  void Received(int count);

 private:
  bool Apply();
  void Read_Available();

  QString name_;
  int baud_rate_ = 9600;
  int data_bits_ = 8;
  Stop_Bits stop_bits_ = Stop_Bits::One;
  Parity parity_ = Parity::None;
  int fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QByteArray received_;
  QString error_;
};

}  // namespace mvx
