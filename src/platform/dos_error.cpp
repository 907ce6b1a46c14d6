// Maps host errno values onto the DOS error numbers the advisor's error
// handler decides on. This is the only place where errno meets a DOS code.
#include "platform/dos_error.h"

#include <cerrno>

namespace vnt {

int dosErrorFromErrno(int hostErrno) {
  switch (hostErrno) {
    case ENOENT: return err::fileNotFound;
    case ENOTDIR: return err::pathNotFound;  // a directory of the path is missing
    case ELOOP: return err::pathNotFound;    // a link that may not be followed
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::diskFull;  // the file cannot grow: as full as a disk gets
    case EACCES:
    case EPERM:
    case EROFS: return err::permissionDenied;
    case EMFILE:
    case ENFILE: return err::tooManyFiles;
    case EIO: return err::diskMediaError;
    case EEXIST: return err::pathFileAccess;
    case ENAMETOOLONG:
    case EINVAL: return err::badFileName;
    case ENXIO:
    case ENODEV: return err::diskNotReady;
    default: return err::pathFileAccess;
  }
}

}  // namespace vnt
