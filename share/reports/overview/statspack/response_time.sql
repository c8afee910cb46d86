SELECT StatName, time "Time (cs)", time_exec "Time Per Execution (cs)", time_tran "Time Per Transaction (cs)", time_call "Time Per User Call (cs)" FROM (
SELECT 'Service Time' StatName,
       {pkg}.getServiceTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getServiceTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getServiceTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getServiceTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
UNION ALL
SELECT 'Wait Time' StatName,
       {pkg}.getTotalWaitTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getTotalWaitTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getTotalWaitTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getTotalWaitTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
UNION ALL
SELECT 'Total' StatName,
       {pkg}.getResponseTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time,
       {pkg}.getResponseTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_exec,
       {pkg}.getResponseTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_tran,
       {pkg}.getResponseTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap) time_call
  FROM Dual
)
