--| Use of the instance's fixed resources (processes, sessions, enqueue locks, transactions, ...) at
--| the end snapshot: current and highest use since startup against the initial allocation and the
--| limit, with the highest use as a percentage of the limit. Near 100 percent the resource may run out.
select resource_name,
       current_utilization "Current Utilization",
       max_utilization "Max Utilization",
       trim(initial_allocation) "Initial Allocation",
       trim(limit_value) "Limit Value",
       decode(trim(limit_value), 'UNLIMITED', to_number(null), '0', to_number(null),
              round(100 * max_utilization / to_number(trim(limit_value)), 2)) "Pct Max of Limit"
  from stats$resource_limit
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by resource_name
