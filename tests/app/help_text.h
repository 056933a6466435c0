#pragma once

// What "--help" prints, byte for byte.
inline const char* const helpText =
    "\n"
    "Options: \n"
    " -n, --name      <mixername>  connect to mixer with given name\n"
    " -i, --ipaddress <x.x.x.x>    connect to mixer with given ip address\n"
    " -x, --sync_mixer2pc          connect and synchronize from mixer to pc\n"
    " -p, --sync_pc2mixer          connect and synchronize from pc to mixer\n"
    "\n"
    " -c, --console   <sceneindex> connect and load console  scene with index 0...99\n"
    " -s, --scene     <sceneindex> connect and load edit(pc) scene with index 0...99\n"
    " -f, --file      <scenefile>  connect and load external scene file \n"
    "\n"
    " -d, --default                start app with default size\n"
    " -l, --full                   start app on full screen\n"
    "\n"
    " -t, --standard               set standard size\n"
    " -m, --medium                 set medium size\n"
    " -g, --high                   set high size\n"
    " -u, --ultra                  set ultra size\n"
    " -z, --size      <factor>     set size to factor between 0.5 and 3.0\n"
    " -h, --help                   print help and exit\n"
    "\n";
