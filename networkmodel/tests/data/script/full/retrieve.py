def snmpgethsrpactive(a): return "10.0.0." + a
def RetrieveInterfaceInfo(a, b, c, info, e): return a if b == 0 else [c, "x"]
def retrieve_data_via_snmp(a, b, c, d, e, info, g, h, i): return None
