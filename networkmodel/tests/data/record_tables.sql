-- Tables of the device, interface and module records, their attribute definitions and values, as a host
-- program creates them. The unique keys are what the insert-first saves rely on.
create table deviceproperty (
    id integer primary key autoincrement, deviceid integer, devicetype integer, sysobjectid varchar(255),
    devicename varchar(255) unique, managementip varchar(255), managementsubnetmask varchar(255),
    managementinterfacename varchar(255), macaddressofmanagementinterface varchar(255), vendor varchar(255),
    model varchar(255), softwareversion varchar(255), serialnumber varchar(255), assettag varchar(255),
    systemmemory varchar(255), location varchar(255), networkcluster varchar(255), contact varchar(255),
    hierarchylayer varchar(255), description varchar(255), site varchar(255), lasttimestamp varchar(64),
    configfiletime varchar(255), extradata text);
create table interfacesetting (
    id integer primary key autoincrement, livestatus integer, mibindex integer, bandwidth integer,
    usermodifiedflag integer, macaddress varchar(255), interfacename varchar(255), devicename varchar(255),
    interfaceip varchar(255), interfaceipmask varchar(255), moduleslot varchar(255), moduletype varchar(255),
    interfacestatus varchar(255), speed varchar(255), duplex varchar(255), description varchar(255),
    mplsvrf varchar(255), vlan varchar(255), voicevlan varchar(255), routingprotocol varchar(255),
    counter varchar(255), multicastmode varchar(255), mode varchar(255), lasttimestamp varchar(64),
    isphysicalif integer, interfacefullname varchar(255), sortid integer,
    unique (devicename, interfacename));
create table moduleproperty (
    id integer primary key autoincrement, slot varchar(255), devicename varchar(255), cardtype varchar(255),
    ports varchar(255), serialnumber varchar(255), hwrev varchar(255), fwrev varchar(255), swrev varchar(255),
    carddescription varchar(255), lasttimestamp varchar(64), role varchar(255), macaddress varchar(255),
    swversion varchar(255), swimage varchar(255), stackport1conn varchar(255), stackport2conn varchar(255),
    isswitch integer);
create table propertyattribute (
    id integer primary key autoincrement, objectid integer, attributename varchar(255), aliasname varchar(255),
    allowexport integer, attributetype integer, allowmodifyexport integer, lasttimestamp varchar(64));
create table devicecustomizedinfo (
    id integer primary key autoincrement, devicename varchar(255), attributeid integer,
    attributevalue varchar(255), lasttimestamp varchar(64));
create table interfacecustomizedinfo (
    id integer primary key autoincrement, attributeid integer, interfacename varchar(255),
    devicename varchar(63), attributevalue varchar(255), lasttimestamp varchar(64),
    unique (attributeid, devicename, interfacename));
create table modulecustomizedinfo (
    id integer primary key autoincrement, attributeid integer, slot varchar(255), devicename varchar(63),
    attributevalue varchar(255), lasttimestamp varchar(64));
create table sitecustomizedinfo (
    id integer primary key autoincrement, objectid integer, attributeid integer, attributevalue varchar(255),
    lasttimestamp varchar(64));
create table linkcustomizedinfo (
    id integer primary key autoincrement, objectid integer, attributeid integer, attributevalue varchar(255),
    lasttimestamp varchar(64));
