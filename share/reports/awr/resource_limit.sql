--| The instance's resource limits (processes, sessions, enqueue locks, transactions and so on) at
--| the end snapshot: current use, the highest use since startup, the initial allocation and the
--| limit. A maximum utilization close to the limit means the parameter needs raising.
select resource_name,
       current_utilization "Current Utilization",
       max_utilization "Max Utilization",
       initial_allocation "Initial Allocation",
       limit_value "Limit"
  from dba_hist_resource_limit
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by resource_name
